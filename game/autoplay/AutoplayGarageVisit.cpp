/*
 * Has the bot look through the garage's cars and buy the cheapest thing whose button it can press.
 * Act surveys the shown car and taps on until the first car's name returns, then steps to the car
 * with the best offer and buys there. It returns false while there is more to do, and true once it
 * has tried to buy, finds no offer or fails to step on. In onboarding it tries only the first
 * power-up row.
 */
#include "game/autoplay/AutoplayGarageVisit.h"

#include "engine/core/SceneManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/garage/Garage.h"
#include "game/persistence/SaveManager.h"

#include <charconv>
#include <tuple>

namespace
{
// Slots number what one car's screen can sell: 0 the car, 1 the special part, 2 and 3 the skins, 4
// onwards the rows. ControlOf and OfferAt both decode them and must agree.
constexpr int k_CarSlot = 0;
constexpr int k_SpecialPartSlot = 1;
constexpr int k_FirstSkinSlot = 2; // skins 1 and 2 of the panel
constexpr int k_FirstRowSlot = 4;  // the four power-up rows
// Indexed by the same row number as garage.rows.
const char* const k_RowNames[Garage::k_RowCount] = {"magnet", "invincibility", "multiplier", "boost"};

// The number a price label shows; a label without one ("FREE") costs nothing.
int Price(const engine::Ref<engine::Text>& label)
{
    const std::string text = label.Get() != nullptr ? label->text() : "";
    int price = 0;
    // Without a leading number, or on overflow, from_chars leaves price at its initial 0.
    std::from_chars(text.data(), text.data() + text.size(), price);
    return price;
}

bool Pressable(const engine::Button* button)
{
    // The bot compares no balance itself: whether something counts as on offer rests on these
    // three checks.
    return button != nullptr && button->interactable() && button->gameObject().activeInHierarchy();
}

bool InOnboarding()
{
    return SaveManager::instance()->playerData.ftueLevel == FTUE_LEVEL::ONBOARDING;
}
} // namespace

AutoplayGarageVisit::AutoplayGarageVisit()
    : AutoplayScreenVisit({"garage", Garage::garageScene, "OpenGarage", {"Close"}})
{
}

void AutoplayGarageVisit::Begin(bool open)
{
    // All survey state is reset, since an old best offer would carry a step count from an earlier
    // round.
    AutoplayScreenVisit::Begin(open);
    m_FirstCar.clear();
    m_Stepped = 0;
    m_Surveyed = false;
    m_StepsLeft = 0;
    m_Best.reset();
}

bool AutoplayGarageVisit::Act(AutoplaySession& bot)
{
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(screen().scene);
    const Garage* garage = scene != nullptr ? scene->FindObjectOfType<Garage>() : nullptr;
    // The name label is required too, because Survey and OfferAt read it without a check.
    if (garage == nullptr || garage->vehicleName.Get() == nullptr)
    {
        return true;
    }
    if (InOnboarding())
    {
        return TakeFreeMagnet(bot, *garage);
    }
    if (!m_Surveyed)
    {
        Survey(*garage);
        if (m_Surveyed)
        {
            // The first car is showing again, so the steps to the chosen car start with the next
            // call.
            return false;
        }
        ++m_Stepped;
        return !StepToNextCar(bot);
    }
    if (!m_Best)
    {
        return true;
    }
    if (m_StepsLeft > 0)
    {
        --m_StepsLeft;
        return !StepToNextCar(bot);
    }
    return Buy(bot, *garage);
}

bool AutoplayGarageVisit::TakeFreeMagnet(AutoplaySession& bot, const Garage& garage) const
{
    const std::optional<Offer> magnet = OfferAt(garage, k_FirstRowSlot);
    if (magnet && bot.Tap(ControlOf(garage, magnet->slot)))
    {
        bot.ledger().Spend(magnet->coins, magnet->gems, "garage: " + magnet->what);
    }
    return true;
}

void AutoplayGarageVisit::Survey(const Garage& garage)
{
    const std::string& car = garage.vehicleName->text();
    // A first name seen again means the round is complete, so car names must differ. The m_Stepped
    // check keeps the first call from matching the still empty m_FirstCar when a label is blank.
    if (m_Stepped > 0 && car == m_FirstCar)
    {
        m_Surveyed = true;
        // With three cars and the best offer on the second, the name matches at m_Stepped 3 and
        // one more step is left.
        m_StepsLeft = m_Best ? m_Best->stepsFromFirst : 0;
        return;
    }
    if (m_Stepped == 0)
    {
        m_FirstCar = car;
    }
    for (int slot = 0; slot < k_SlotCount; ++slot)
    {
        const std::optional<Offer> offer = OfferAt(garage, slot);
        // Coins are compared first and gems only on equal coins, so 0 coins and 5 gems beats 100
        // coins and no gems. On a full tie the earlier find stays.
        if (offer && (!m_Best || std::tie(offer->coins, offer->gems) <
                                     std::tie(m_Best->offer.coins, m_Best->offer.gems)))
        {
            m_Best = Choice{*offer, m_Stepped};
        }
    }
}

bool AutoplayGarageVisit::StepToNextCar(AutoplaySession& bot) const
{
    return bot.Tap(Control(screen().scene, "NextVehicle"));
}

bool AutoplayGarageVisit::Buy(AutoplaySession& bot, const Garage& garage)
{
    // What the screen shows now: the price read while looking may have been another car's.
    const std::optional<Offer> offer = OfferAt(garage, m_Best->offer.slot);
    // The offer was read before the tap, so the ledger gets the price shown before buying. If the
    // button can no longer be pressed, nothing is bought and the visit still ends.
    if (offer && bot.Tap(ControlOf(garage, offer->slot)))
    {
        bot.ledger().Spend(offer->coins, offer->gems, "garage: " + offer->what);
    }
    return true;
}

const engine::Button* AutoplayGarageVisit::ControlOf(const Garage& garage, int slot)
{
    if (slot == k_CarSlot)
    {
        return garage.buyButton.Get();
    }
    if (slot == k_SpecialPartSlot)
    {
        return garage.specialPartButton.Get();
    }
    if (slot < k_FirstRowSlot)
    {
        // Slot 2 maps to skins[1] and slot 3 to skins[2]; skins[0] has no slot.
        return garage.skins[static_cast<size_t>(slot - k_FirstSkinSlot + 1)].buy.Get();
    }
    return garage.rows[static_cast<size_t>(slot - k_FirstRowSlot)].upgradeButton.Get();
}

std::optional<AutoplayGarageVisit::Offer> AutoplayGarageVisit::OfferAt(const Garage& garage, int slot)
{
    // This also rules out a null button, so each offer returned below has a control to tap.
    if (!Pressable(ControlOf(garage, slot)))
    {
        return std::nullopt;
    }
    const std::string& car = garage.vehicleName->text();
    if (slot == k_CarSlot)
    {
        return Offer{slot, Price(garage.buyButtonCostLabel), Price(garage.buyButtonPremiumCostLabel),
                     "the car " + car};
    }
    if (slot == k_SpecialPartSlot)
    {
        return Offer{slot, Price(garage.specialPartCostLabel), Price(garage.specialPartPremiumCostLabel),
                     car + " special part"};
    }
    if (slot < k_FirstRowSlot)
    {
        const int skin = slot - k_FirstSkinSlot + 1;
        // Skins and rows are priced in coins alone, so their gems are 0.
        return Offer{slot, Price(garage.skins[static_cast<size_t>(skin)].cost), 0,
                     car + " skin " + std::to_string(skin)};
    }
    const int row = slot - k_FirstRowSlot;
    return Offer{slot, Price(garage.rows[static_cast<size_t>(row)].upgradeButtonPrice), 0,
                 car + " " + k_RowNames[row] + " bar"};
}
