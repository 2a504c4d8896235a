#pragma once
// The bot's account of the record's coins and gems: what the record held when the session began, then every
// earning and spending as the bot saw it on screen (a run's count, a reward's label, a price). Each entry is
// logged as one line, "Autoplay ledger: spent 600 coins 0 gems (garage: Kart magnet bar)", so that the
// record's purse can be checked against the log: start + earned - spent.
#include <string>
#include <string_view>

class AutoplayLedger
{
public:
    static constexpr const char* k_Prefix = "Autoplay ledger: ";

    void Start(int coins, int gems, std::string_view what);
    void Earn(int coins, int gems, std::string_view what);
    void Spend(int coins, int gems, std::string_view what);

    bool isStarted() const { return m_Started; }
    // What the record should hold by the entries so far.
    int coins() const { return m_Coins; }
    int gems() const { return m_Gems; }

    // "Autoplay ledger: earned 37 coins 1 gems (run 3)".
    static std::string Line(std::string_view kind, int coins, int gems, std::string_view what);

private:
    void Enter(std::string_view kind, int coins, int gems, std::string_view what);

    bool m_Started = false;
    int m_Coins = 0;
    int m_Gems = 0;
};
