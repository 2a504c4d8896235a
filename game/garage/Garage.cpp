/*
 * Drives the garage screen, where the player browses cars and buys cars, parts, upgrades and
 * skins. Start creates a model for each car and moves to the one in use; button operations then
 * call the methods here. A purchase follows one pattern: check, pay, change the record, save, and
 * refresh the widgets from the record. vehicleIndex and skinIndex hold what is on display, which
 * may differ from what the record has selected until SelectVehicle or SelectSkin stores it.
 * Closing runs through the transition screen and also ends the onboarding step.
 */
#include "game/garage/Garage.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/RewardedSingleAdData.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/garage/VirtualPurchase.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/update/RateMeController.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/util/Helpers.h"

#include <algorithm>

namespace
{
using Bars = PlayerDataCollections::UnlockedStats;

// A power-up row: its bars in the car's statistics and in the bought bars, and the seconds one bar is worth.
struct RowStat
{
    Garage::UpgradableStats stat;
    // Pointers to members, applied as stats.*initial or bars.*bought, so that one piece of code
    // serves all four rows.
    int VehicleStats::*initial;
    int VehicleStats::*total;
    int32_t Bars::*bought;
    float secondsPerBar;
};

// The order matters: the same row index is used for k_UpgradeOperations and for the row widgets.
constexpr std::array<RowStat, Garage::k_RowCount> k_Rows{{
    {Garage::UpgradableStats::Magnet, &VehicleStats::initialCoinMagnetBars,
     &VehicleStats::totalCoinMagnetBars, &Bars::magnetBars, VehicleStats::BAR_CONSUMABLE_VALUE},
    {Garage::UpgradableStats::Invincibility, &VehicleStats::initialInvincibilityBars,
     &VehicleStats::totalInvincibilityBars, &Bars::invincibilityBars, VehicleStats::BAR_CONSUMABLE_VALUE},
    {Garage::UpgradableStats::Multiplier, &VehicleStats::initialMultiplierBars,
     &VehicleStats::totalMultiplierBars, &Bars::multiplierBars, VehicleStats::BAR_CONSUMABLE_VALUE},
    {Garage::UpgradableStats::Boost, &VehicleStats::initialBoostBars, &VehicleStats::totalBoostBars,
     &Bars::boostBars, VehicleStats::BAR_BOOST_VALUE},
}};

// Must stay in the order of k_Rows, because BindOperations pairs the two by index.
const char* const k_UpgradeOperations[Garage::k_RowCount] = {"UpgradeMagnet", "UpgradeInvincibility",
                                                             "UpgradeMultiplier", "UpgradeBoost"};

// Needs a live SaveManager; Start leaves early without one.
PlayerData& Record()
{
    return SaveManager::instance()->playerData;
}

const VehicleDatabaseHandler& Catalogue()
{
    return *VehicleDatabaseHandler::Instance();
}

bool Contains(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

void PlaySound(const char* name)
{
    SoundManager::Instance()->PlayUISound(name);
}

engine::Json StatsRecord(const VehicleStats& stats)
{
    return {{"uniqueId", stats.uniqueId},
            {"initialCoinMagnetBars", stats.initialCoinMagnetBars},
            {"totalCoinMagnetBars", stats.totalCoinMagnetBars},
            {"initialInvincibilityBars", stats.initialInvincibilityBars},
            {"totalInvincibilityBars", stats.totalInvincibilityBars},
            {"initialMultiplierBars", stats.initialMultiplierBars},
            {"totalMultiplierBars", stats.totalMultiplierBars},
            {"initialBoostBars", stats.initialBoostBars},
            {"totalBoostBars", stats.totalBoostBars}};
}

std::string Localized(LocalizationController::LOCALIZED_STRINGS key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}
} // namespace

int Garage::ComputeMultiplier(const PlayerData& record, const VehicleDatabaseHandler& catalogue)
{
    // Starts at 1, adds the value of each owned car and then one for each bought bar: cars worth 2
    // and 3 with 4 bought bars give 1 + 5 + 4 = 10. Bars a car has from the start do not count.
    int multiplier = 1;
    for (const std::string& car : record.characterVehiclesList.characterVehicles)
    {
        multiplier += catalogue.GetVehicleMultiplierByName(car);
    }
    for (const Bars& bars : record.serializableUnlockedStatsList.unlockedStatsList)
    {
        multiplier += bars.magnetBars + bars.invincibilityBars + bars.multiplierBars + bars.boostBars;
    }
    return multiplier;
}

void Garage::Awake()
{
    BindOperations();
}

void Garage::Start()
{
    if (SaveManager::instance() == nullptr)
    {
        return;
    }
    // ChangeVehicle takes a step and not a target, so starting from 0 makes the step equal the
    // index wanted: a usedVehicle of 2 gives 0 + 2.
    vehicleIndex = 0;
    // The models must exist before ChangeVehicle shows one, and the multiplier must be computed
    // before the Refresh inside it displays the number.
    LoadVehicles();
    CheckMultiplierProgression();
    ChangeVehicle(Record().usedVehicle);
    // Lets the back action close the garage; FinishClosing takes the entry off again.
    UINavigationController::actionStack.AddAction([this] { CloseScene(); });
}

void Garage::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("PreviousVehicle", [this] { ChangeVehicle(-1); });
    layout->Bind("NextVehicle", [this] { ChangeVehicle(1); });
    layout->Bind("Buy", [this] { Buy(); });
    layout->Bind("BuySpecialPart", [this] { BuySpecialPart(); });
    layout->Bind("SelectVehicle", [this] { SelectVehicle(); });
    layout->Bind("Close", [this] { CloseScene(); });
    for (int row = 0; row < k_RowCount; ++row)
    {
        // The row is captured by value, so each handler keeps its own number after the loop moves
        // on.
        layout->Bind(k_UpgradeOperations[row], [this, row] { BuyUpgrade(k_Rows[row].stat); });
    }
    for (int skin = 0; skin < k_SkinSlots; ++skin)
    {
        layout->Bind("SelectSkin" + std::to_string(skin), [this, skin] { SelectSkin(skin); });
        // Slot 0 is the car's own skin and cannot be bought. Purchasable skins count from 0, one
        // behind the slots, so slot 1 goes with SelectSkin1, BuySkin0 and WatchAdSkin0.
        if (skin > 0)
        {
            layout->Bind("BuySkin" + std::to_string(skin - 1), [this, skin] { BuySkin(skin - 1); });
            layout->Bind("WatchAdSkin" + std::to_string(skin - 1),
                         [this, skin] { WatchRewardedVehicleSkinAD(skin - 1); });
        }
    }
}

void Garage::ChangeVehicle(int step)
{
    const int count = Catalogue().vehicleCount();
    // The old model has to be hidden while vehicleIndex still points at it.
    ShowVehicle(vehicleIndex, false);
    // Wraps in both directions. In C++ the remainder of a negative number is negative, hence the
    // added count: with 5 cars, stepping -1 from 0 gives -1, then 4, and stepping 1 from 4 gives
    // 0.
    vehicleIndex = ((vehicleIndex + step) % count + count) % count;
    ShowVehicle(vehicleIndex, true);
    vehicleId = Catalogue().GetVehicle(vehicleIndex)->GetId();
    const int selected = SaveManager::instance()->GetSkinSelectedPerVehicle(vehicleId);
    // One more than the purchasable skins, for the car's own skin in slot 0.
    const int skinCount = static_cast<int>(Catalogue().GetPurchasableSkins(vehicleIndex).size()) + 1;
    // The stored choice is used only if that slot exists and its skin is owned; otherwise the car
    // shows slot 0. This changes the display and not the record.
    ChangeSkin(selected < skinCount && (selected == 0 || SkinOwned(selected - 1)) ? selected : 0);
    Refresh();
}

bool Garage::Owned() const
{
    return Contains(Record().characterVehiclesList.characterVehicles,
                    Catalogue().GetVehicleName(vehicleIndex));
}

bool Garage::InOnboarding() const
{
    return Record().ftueLevel == FTUE_LEVEL::ONBOARDING;
}

bool Garage::UpgradeAllowed(UpgradableStats stat) const
{
    // During onboarding the magnet is the one upgrade allowed, and only while the free upgrade is
    // available.
    return !InOnboarding() || (FreeUpgrade() && stat == UpgradableStats::Magnet);
}

int Garage::UpgradePrice() const
{
    return FreeUpgrade() ? 0 : Catalogue().GetVehicleStats(vehicleIndex).GetStatUpdateCost();
}

void Garage::RefreshTutorial()
{
    ScreenWidgets::Show(tutorialLayer, InOnboarding());
    ScreenWidgets::Show(magnetHand, FreeUpgrade());
    // Appears once BuyUpgrade has set freeUpgradeTaken, pointing the player onward after the first
    // upgrade.
    ScreenWidgets::Show(playHand, InOnboarding() && freeUpgradeTaken);
}

void Garage::Save()
{
    SaveManager::instance()->Save();
}

void Garage::Buy()
{
    const int cost = Catalogue().GetCost(vehicleIndex);
    const int gems = Catalogue().GetPremiumCost(vehicleIndex);
    // A refused purchase only plays the button sound; neither the record nor the balance changes.
    if (Owned() || !VirtualPurchase::CanPay(cost, gems))
    {
        PlaySound(buttonSound);
        return;
    }
    PlaySound(purchaseSound);
    VirtualPurchase::Report(ANALYTICS_PROPERTY::ZUM_CAR, Catalogue().GetVehicleName(vehicleIndex));
    VirtualPurchase::Pay(cost, gems);
    SaveManager::instance()->AddVehicle(Catalogue().GetVehicleName(vehicleIndex));
    // Runs after the car is added and before saving, so the saved multiplier already includes it.
    CheckMultiplierProgression();
    Save();
    Refresh();
    CountPurchaseForRating();
}

void Garage::BuySpecialPart()
{
    const std::string& name = Catalogue().GetVehicleName(vehicleIndex);
    // A reference into the record, so the push_back below changes what Save writes.
    auto& parts = Record().vehicleAccessoriesOwnedList.vehicleAccessoriesOwned;
    const int cost = Catalogue().GetVehicleAccessoryCost(vehicleIndex);
    const int gems = Catalogue().GetVehicleAccessoryPremiumCost(vehicleIndex);
    // The car itself must be owned first, and a part is sold once per car.
    if (!Owned() || Contains(parts, name) || !VirtualPurchase::CanPay(cost, gems))
    {
        PlaySound(buttonSound);
        return;
    }
    PlaySound(purchaseSound);
    VirtualPurchase::Report(ANALYTICS_PROPERTY::ZUM_CAR_SPECIAL_PART, name);
    VirtualPurchase::Pay(cost, gems);
    parts.push_back(name);
    Save();
    // Reads ownership from the record, so it has to follow the push_back.
    ShowSpecialPart();
    Refresh();
}

void Garage::BuyUpgrade(UpgradableStats stat)
{
    const auto row =
        std::find_if(k_Rows.begin(), k_Rows.end(), [stat](const RowStat& r) { return r.stat == stat; });
    // Fixed before freeUpgradeTaken changes below, so the check and the payment use the same
    // amount.
    const int price = UpgradePrice();
    if (row == k_Rows.end() || !Owned() || !UpgradeAllowed(stat) || !VirtualPurchase::CanPay(price, 0))
    {
        PlaySound(buttonSound);
        return;
    }
    const VehicleStats stats = Catalogue().GetVehicleStats(vehicleIndex);
    // A reference, so the increment below changes the stored bars and not a copy.
    Bars& bars = SaveManager::instance()->GetUnlockedStats(Catalogue().GetVehicleName(vehicleIndex));
    // The car's initial bars and the bought ones share one limit: 2 initial and 3 bought bars out
    // of 5 are full, and a further purchase is refused.
    if (stats.*row->initial + bars.*row->bought >= stats.*row->total)
    {
        PlaySound(buttonSound);
        return;
    }
    PlaySound(upgradeSound);
    VirtualPurchase::Report(ANALYTICS_PROPERTY::ZUM_CAR_UPGRADE, StatsRecord(stats));
    bars.*row->bought += 1;
    VirtualPurchase::Pay(price, 0);
    // Once true it stays true, and it is set only by an upgrade made during onboarding.
    freeUpgradeTaken = freeUpgradeTaken || InOnboarding();
    CheckMultiplierProgression();
    Save();
    Refresh();
}

bool Garage::SkinOwned(int position) const
{
    // Skins are recorded as "<car>:<position>", where the position counts purchasable skins from
    // 0. Slot 3 of a car is therefore stored with position 2.
    return Contains(Record().vehicleSkinsOwnedList.vehicleSkinsOwned,
                    Catalogue().GetVehicleName(vehicleIndex) + ":" + std::to_string(position));
}

void Garage::BuySkin(int position)
{
    const auto& purchasable = Catalogue().GetPurchasableSkins(vehicleIndex);
    // The range tests come first because the last condition reads purchasable[position].
    if (position < 0 || position >= static_cast<int>(purchasable.size()) || !Owned() || SkinOwned(position) ||
        !VirtualPurchase::CanPay(purchasable[position].cost, 0))
    {
        PlaySound(buttonSound);
        return;
    }
    PlaySound(purchaseSound);
    // Payment precedes the unlocking, which saves, so the price and the skin reach the record in
    // the same save.
    VirtualPurchase::Pay(purchasable[position].cost, 0);
    UnlockVehicleSkin(position);
    // Converts the position to its slot. SelectSkin refuses a skin that is not owned, so the
    // unlocking must come first.
    SelectSkin(position + 1);
}

// Adds the entry without checking for an existing one; callers must test SkinOwned first. It
// neither takes payment nor refreshes the screen.
void Garage::UnlockVehicleSkin(int position)
{
    const std::string skin = Catalogue().GetVehicleName(vehicleIndex) + ":" + std::to_string(position);
    Record().vehicleSkinsOwnedList.vehicleSkinsOwned.push_back(skin);
    Save();
    VirtualPurchase::Report(ANALYTICS_PROPERTY::ZUM_CAR_SKIN, skin);
}

void Garage::WatchRewardedVehicleSkinAD(int position)
{
    const auto& purchasable = Catalogue().GetPurchasableSkins(vehicleIndex);
    if (position < 0 || position >= static_cast<int>(purchasable.size()) ||
        !purchasable[position].unlockableWithAd || !Owned() || SkinOwned(position))
    {
        PlaySound(buttonSound);
        return;
    }
    std::shared_ptr<RewardedSingleAdData> ad = AdsRewardedManager::Instance()->ShowAd(RewardedType::Type1);
    // No ad could be shown, so no reward is pending and the ad buttons stay as they were.
    if (ad == nullptr)
    {
        PlaySound(buttonSound);
        return;
    }
    // While this is 0 or more, RefreshSkins keeps the ad buttons from being usable, so one ad is
    // pending at a time.
    selectedRewardedADSkinIndex = position;
    StartCoroutine(WaitForSkinAd(std::move(ad), position));
}

engine::Routine Garage::WaitForSkinAd(std::shared_ptr<RewardedSingleAdData> ad, int position)
{
    // The routine's own copy is read by reference: this compiler releases a by-value capture of a co_await's
    // temporary twice, which would free the ad's record while others still hold it.
    co_await engine::WaitUntil([&ad] { return IsFinalStatus(ad->status); });
    // Reset before SelectSkin below, whose Refresh can then make the remaining ad buttons usable
    // again.
    selectedRewardedADSkinIndex = -1;
    // An ad that ends without a reward unlocks nothing, and the ownership test prevents a second
    // entry for a skin acquired while the ad was running.
    if (ad->status != RewardedAdStatus::UserEarnedReward || SkinOwned(position))
    {
        co_return;
    }
    UnlockVehicleSkin(position);
    PlaySound(upgradeSound);
    SelectSkin(position + 1);
    CountPurchaseForRating();
}

void Garage::CountPurchaseForRating()
{
    if (RateMeController* rating = RateMeController::Instance())
    {
        rating->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED);
    }
}

void Garage::LoadVehicles()
{
    engine::GameObject* container = vehiclesContainer.Get();
    if (container == nullptr)
    {
        return;
    }
    for (int index = 0; index < Catalogue().vehicleCount(); ++index)
    {
        const Vehicle* model = Catalogue().GetVehicle(index);
        // A car without a model still gets an empty object, so that a child's position in the
        // container equals the car's index. ShowVehicle and displayedVehicle rely on this.
        engine::GameObject* copy = model != nullptr
                                       ? engine::Instantiate(model->gameObject(), &container->transform())
                                       : engine::GameObject::Create("Missing", &container->transform());
        copy->transform().SetLocalEulerAngles({0.0f, k_VehicleTurn, 0.0f});
        copy->transform().SetLocalScale(glm::vec3(vehicleScale));
        copy->transform().SetLocalPosition(k_VehiclePlace);
        Helpers::SetRendererLayerRecursive(*copy, UILayerIndex);
        // All copies start hidden; ChangeVehicle shows one at a time.
        copy->SetActive(false);
    }
}

engine::GameObject* Garage::displayedVehicle() const
{
    const engine::GameObject* container = vehiclesContainer.Get();
    // Gives null if there is no container or no child at this index, so callers need only one
    // test.
    if (container == nullptr || vehicleIndex < 0 ||
        vehicleIndex >= static_cast<int>(container->children().size()))
    {
        return nullptr;
    }
    return container->children()[static_cast<size_t>(vehicleIndex)].get();
}

void Garage::ShowVehicle(int index, bool shown) const
{
    const engine::GameObject* container = vehiclesContainer.Get();
    if (container != nullptr && index >= 0 && index < static_cast<int>(container->children().size()))
    {
        container->children()[static_cast<size_t>(index)]->SetActive(shown);
        // Concerns the car at vehicleIndex and not the one at the index passed in, so
        // ChangeVehicle updates vehicleIndex before it shows the new car.
        ShowSpecialPart();
    }
}

// The special part shows on the model once the record owns it.
void Garage::ShowSpecialPart() const
{
    const engine::GameObject* model = displayedVehicle();
    const Vehicle* vehicle = model != nullptr ? model->GetComponent<Vehicle>() : nullptr;
    // Cars without a Vehicle component or without a special part are left as they are.
    if (engine::GameObject* part = vehicle != nullptr ? vehicle->accessory.Get() : nullptr)
    {
        part->SetActive(Contains(Record().vehicleAccessoriesOwnedList.vehicleAccessoriesOwned,
                                 Catalogue().GetVehicleName(vehicleIndex)));
    }
}

// Changes only what is displayed. Ownership and range are checked by the callers, and saving is
// left to SelectSkin.
void Garage::ChangeSkin(int index)
{
    // Stored even if no material can be applied, since the selection marks and SelectVehicle read
    // it.
    skinIndex = index;
    const Skin* skin = Catalogue().GetSkinByIndex(vehicleIndex, index);
    if (engine::GameObject* model = displayedVehicle(); model != nullptr && skin != nullptr && skin->material)
    {
        Helpers::SetMaterialRecursive(*model, skin->material);
    }
}

void Garage::SelectSkin(int index)
{
    const int skinCount = static_cast<int>(Catalogue().GetPurchasableSkins(vehicleIndex).size()) + 1;
    // Slot 0 needs only the car; a higher slot also needs its skin, stored one position lower.
    if (index < 0 || index >= skinCount || !Owned() || (index > 0 && !SkinOwned(index - 1)))
    {
        return;
    }
    ChangeSkin(index);
    SaveManager::instance()->SetSkinForVehicle(vehicleId, skinIndex);
    Save();
    Refresh();
}

void Garage::SelectVehicle()
{
    if (!Owned())
    {
        PlaySound(buttonSound);
        return;
    }
    // Car and skin are stored together and saved before the scene starts to close.
    Record().usedVehicle = vehicleIndex;
    Record().usedSkinVehicle = skinIndex;
    Save();
    CloseScene();
}

void Garage::CloseScene()
{
    // The back entry is popped once the white screen has covered the garage: a press while it still covers
    // (the white screen takes no second change then) leaves the garage as it was, ready for the next press.
    CloudAnalyticsManager::Instance()->UpdateProperties();
    // The flag is read now and captured by value, and the callback does not hold the garage
    // itself. It can therefore finish after the scene has been told to unload.
    TransitionScreen::Instance()->TurnOn([onboarding = InOnboarding()] { FinishClosing(onboarding); });
}

void Garage::FinishClosing(bool onboarding)
{
    engine::SceneManager::UnloadSceneAsync(garageScene);
    LoadoutState::RefreshIfOnTop();
    // Outside onboarding the screen fades back to what lay below. During onboarding this method
    // does not turn the transition off but goes on to the game.
    if (!onboarding)
    {
        TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
    }
    else
    {
        // Moves the record past onboarding and saves it, so the tutorial layer does not return on
        // the next visit.
        Record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        SaveManager::instance()->Save();
        CloudAnalyticsManager::Instance()->LogEventWhenReady(
            CloudAnalyticsManager::EVENT_TUTORIAL_GARAGE_COMPLETE);
        // Set before the switch, so the value is in place when the loadout state is entered.
        LoadoutState::byPassToGame = true;
        if (GameManager* manager = GameManager::instance())
        {
            manager->SwitchState(LoadoutState::k_Name);
        }
    }
    UINavigationController::actionStack.RemoveLastAction();
}

void Garage::CheckMultiplierProgression()
{
    // Recomputed from the whole record and not increased, so calling it repeatedly does no harm.
    Record().multiplier = ComputeMultiplier(Record(), Catalogue());
}

// Rebuilds the widgets from the record, so it must follow a change to the record, the car or the
// skin on display.
void Garage::Refresh()
{
    ScreenWidgets::SetText(vehicleName, Catalogue().GetVehicleName(vehicleIndex));
    RefreshCurrencies();
    RefreshBuyButton();
    RefreshSpecialPart();
    RefreshSkins();
    LoadVehicleStats();
    const bool owned = Owned();
    // An owned car is already part of the stored multiplier. For any other its value is added for
    // display only: a record of 10 and a car worth 3 show 13.
    const int shown = owned ? Record().multiplier
                            : Record().multiplier + Catalogue().GetVehicleMultiplierByName(
                                                        Catalogue().GetVehicleName(vehicleIndex));
    // A car not owned yet shows, pulsing in red, the multiplier that buying it would give.
    if (MultiplierPanel* panel = multiplierPanel.Get())
    {
        panel->ChangeMultiplierText(shown, owned ? MultiplierPanel::yellow : MultiplierPanel::red, !owned);
    }
    ScreenWidgets::Enable(selectButton, owned, owned);
    RefreshTutorial();
}

void Garage::RefreshCurrencies()
{
    ScreenWidgets::SetText(coinsLabel, std::to_string(Record().coins));
    ScreenWidgets::SetText(gemsLabel, std::to_string(Record().premium));
}

void Garage::RefreshBuyButton()
{
    const int cost = Catalogue().GetCost(vehicleIndex);
    const int gems = Catalogue().GetPremiumCost(vehicleIndex);
    // Ownership and the means to pay are passed separately, so a car that is too expensive still
    // counts as one for sale.
    ScreenWidgets::Enable(buyButton, !Owned(), VirtualPurchase::CanPay(cost, gems));
    ScreenWidgets::SetText(buyButtonCostLabel, std::to_string(cost));
    ScreenWidgets::SetText(buyButtonPremiumCostLabel, std::to_string(gems));
}

void Garage::RefreshSpecialPart()
{
    const int cost = Catalogue().GetVehicleAccessoryCost(vehicleIndex);
    const int gems = Catalogue().GetVehicleAccessoryPremiumCost(vehicleIndex);
    const bool bought = Contains(Record().vehicleAccessoriesOwnedList.vehicleAccessoriesOwned,
                                 Catalogue().GetVehicleName(vehicleIndex));
    // Offered only for an owned car whose part has not been bought yet.
    ScreenWidgets::Enable(specialPartButton, Owned() && !bought, VirtualPurchase::CanPay(cost, gems));
    ScreenWidgets::SetText(specialPartCostLabel, std::to_string(cost));
    ScreenWidgets::SetText(specialPartPremiumCostLabel, std::to_string(gems));
}

void Garage::RefreshSkins()
{
    const auto& purchasable = Catalogue().GetPurchasableSkins(vehicleIndex);
    const bool owned = Owned();
    for (int slot = 0; slot < k_SkinSlots; ++slot)
    {
        SkinSlot& skin = skins[slot];
        const Skin* shown = Catalogue().GetSkinByIndex(vehicleIndex, slot);
        const bool exists = shown != nullptr;
        // Slot 0 is available whenever it exists; the others need their purchase on record.
        const bool available = exists && (slot == 0 || SkinOwned(slot - 1));
        ScreenWidgets::Enable(skin.select, exists, owned && available);
        if (engine::Button* select = skin.select.Get();
            select != nullptr && shown != nullptr && shown->material)
        {
            if (auto* image = select->GetComponent<engine::Image>())
            {
                // Tints the slot's button with the colour of the skin's material, as a swatch.
                image->SetColor(shown->material->color());
            }
        }
        ScreenWidgets::Show(skin.selection, exists && slot == skinIndex);
        if (slot > 0)
        {
            const bool buyable = exists && !available;
            // buyable is tested before purchasable[slot - 1] is read, so a slot without a skin
            // never reaches into the list.
            ScreenWidgets::Enable(skin.buy, buyable,
                                  owned && buyable && VirtualPurchase::CanPay(purchasable[slot - 1].cost, 0));
            const bool byAd = owned && buyable && purchasable[slot - 1].unlockableWithAd;
            // Still offered while another ad is pending, but not usable until that one ends.
            ScreenWidgets::Enable(skin.ad, byAd, byAd && selectedRewardedADSkinIndex < 0);
            ScreenWidgets::SetText(skin.cost, exists ? std::to_string(purchasable[slot - 1].cost) : "");
        }
    }
}

void Garage::LoadVehicleStats()
{
    const VehicleStats stats = Catalogue().GetVehicleStats(vehicleIndex);
    const Bars& bars = SaveManager::instance()->GetUnlockedStats(Catalogue().GetVehicleName(vehicleIndex));
    const int price = UpgradePrice();
    const bool owned = Owned();
    for (int row = 0; row < k_RowCount; ++row)
    {
        const RowStat& stat = k_Rows[row];
        // Bars shown never exceed the total: 3 initial and 4 bought bars out of 6 show as 6.
        const int value = std::min(stats.*stat.initial + bars.*stat.bought, stats.*stat.total);
        // The third value turns the initial bars into seconds: 3 bars at 2 seconds each give 6.
        // Bought bars are not part of it.
        rows[row].Set(value, stats.*stat.total, static_cast<float>(stats.*stat.initial) * stat.secondsPerBar,
                      owned && UpgradeAllowed(stat.stat) && VirtualPurchase::CanPay(price, 0));
        // During the free upgrade the price is 0 for all rows, but only the magnet is allowed, so
        // only that row reads as free.
        const bool free = price == 0 && UpgradeAllowed(stat.stat);
        rows[row].SetPrice(
            free ? Localized(LocalizationController::LOCALIZED_STRINGS::FREE)
                 : std::to_string(Catalogue().GetVehicleStats(vehicleIndex).GetStatUpdateCost()),
            free);
    }
    // Covers the statistics of a car the player does not own.
    ScreenWidgets::Show(blockStatsPanel, !owned);
}
