#pragma once
// The visits that collect what the game gives away. The daily reward opens by itself when the bot arrives at
// the hub: the bot claims the day marked as today, and the screen closes itself. The shop's free coins: the
// bot opens the shop, collects the coins when they are due, dismisses the confirmation and closes the shop.
// Each collection goes into the bot's ledger at the amount the screen shows.
#include "game/autoplay/AutoplayScreenVisit.h"

class AutoplayDailyRewardVisit : public AutoplayScreenVisit
{
public:
    AutoplayDailyRewardVisit();

protected:
    bool Act(AutoplaySession& bot) override;
};

class AutoplayShopVisit : public AutoplayScreenVisit
{
public:
    AutoplayShopVisit();

    void Begin(bool open) override;

protected:
    bool Act(AutoplaySession& bot) override;

private:
    bool m_Redeemed = false;
};
