#pragma once
// The bot in the garage. During the onboarding it follows the lesson: it takes the free magnet bar and
// leaves. Afterwards it looks at every car in turn, reads the price of every control it could press (a car, a
// special part, a skin, an upgrade bar: the garage makes what the player cannot pay for not pressable), steps
// back to the cheapest and buys it, then leaves. Every purchase goes into the bot's ledger at the price
// shown.
#include "game/autoplay/AutoplayScreenVisit.h"

#include <optional>
#include <string>

class Garage;

class AutoplayGarageVisit : public AutoplayScreenVisit
{
public:
    AutoplayGarageVisit();

    void Begin(bool open) override;

protected:
    bool Act(AutoplaySession& bot) override;

private:
    // Something the displayed car offers: which control, and its price as the screen shows it.
    struct Offer
    {
        int slot = 0; // see OfferAt
        int coins = 0;
        int gems = 0;
        std::string what;
    };
    struct Choice
    {
        Offer offer;
        int stepsFromFirst = 0; // taps on "next" from the first car looked at
    };

    static constexpr int k_SlotCount = 8; // the car, its special part, two skins, four upgrade rows

    // The offer of a slot on the displayed car, when its control is pressable.
    static std::optional<Offer> OfferAt(const Garage& garage, int slot);
    static const engine::Button* ControlOf(const Garage& garage, int slot);
    bool TakeFreeMagnet(AutoplaySession& bot, const Garage& garage) const;
    void Survey(const Garage& garage);
    bool StepToNextCar(AutoplaySession& bot) const;
    bool Buy(AutoplaySession& bot, const Garage& garage);

    std::string m_FirstCar;
    int m_Stepped = 0; // cars stepped through while looking
    bool m_Surveyed = false;
    int m_StepsLeft = 0; // on the way back to the chosen car
    std::optional<Choice> m_Best;
};
