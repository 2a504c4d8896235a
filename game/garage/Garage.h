#pragma once
// The garage screen (scene "Garage", loaded over the main scene): one car of the catalogue at a time, shown
// as its model wearing the displayed skin, with its power-up rows, its prices, its skins and its special
// part. Every purchase is all or nothing: a control the player cannot pay for is not pressable, and an
// unaffordable purchase takes nothing. Everything bought or chosen goes into the player record, saved at
// once. Closing fades through the white screen back to the hub. During the onboarding the magnet upgrade is
// free, and closing the garage ends the onboarding: the hub is entered again and starts a run at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/VehicleStatUI.h"
#include "game/persistence/PlayerData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class MultiplierPanel;
class VehicleDatabaseHandler;
struct RewardedSingleAdData;

class Garage : public engine::Component
{
public:
    enum class UpgradableStats
    {
        None,
        Magnet,
        Invincibility,
        Multiplier,
        Boost,
    };

    static constexpr const char* garageScene = "Garage";
    static constexpr const char* purchaseSound = "Purchase";
    static constexpr const char* upgradeSound = "Upgrade";
    static constexpr const char* buttonSound = "Button";
    static constexpr int k_RowCount = 4;
    static constexpr int k_SkinSlots = 3; // the default skin and up to two purchasable ones
    static constexpr float vehicleScale = 0.7f;
    static constexpr int UILayerIndex = 5; // the layer of the displayed cars, which the studio's camera sees
    static constexpr float k_VehicleTurn = -150.0f;
    static constexpr glm::vec3 k_VehiclePlace{0.0f, 0.35f, 0.0f};

    struct SkinSlot
    {
        engine::Ref<engine::Button> select; // chooses the skin; its image shows the skin's colour
        engine::Ref<engine::GameObject> selection;
        engine::Ref<engine::Button> buy; // purchasable skins only
        engine::Ref<engine::Text> cost;
        engine::Ref<engine::Button> ad; // purchasable skins only: unlocks the skin for a watched ad
    };

    engine::Ref<engine::Text> vehicleName;
    engine::Ref<engine::Text> coinsLabel;
    engine::Ref<engine::Text> gemsLabel;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyButtonCostLabel;
    engine::Ref<engine::Text> buyButtonPremiumCostLabel;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> specialPartButton;
    engine::Ref<engine::Text> specialPartCostLabel;
    engine::Ref<engine::Text> specialPartPremiumCostLabel;
    engine::Ref<MultiplierPanel> multiplierPanel;
    engine::Ref<engine::GameObject> blockStatsPanel;
    engine::Ref<engine::GameObject> tutorialLayer;
    engine::Ref<engine::GameObject> magnetHand; // points at the free magnet upgrade
    engine::Ref<engine::GameObject> playHand;   // then at the way back to the game
    // The parent of one model per car, in catalogue order; only the displayed car's is shown.
    engine::Ref<engine::GameObject> vehiclesContainer;
    std::array<VehicleStatUI, k_RowCount> rows; // magnet, invincibility, multiplier, boost
    std::array<SkinSlot, k_SkinSlots> skins;

    void ChangeVehicle(int step);
    void Buy();
    void BuySpecialPart();
    void BuySkin(int position);
    // Shows a rewarded ad; the skin is unlocked, chosen and saved only when the ad pays its reward.
    void WatchRewardedVehicleSkinAD(int position);
    void BuyUpgrade(UpgradableStats stat);
    void SelectSkin(int skinIndex);
    void SelectVehicle();
    void CloseScene();

    int GetSelectedVehicleIndex() const { return vehicleIndex; }
    const std::string& GetSelectedVehicleId() const { return vehicleId; }
    int displayedSkinIndex() const { return skinIndex; }
    // The model of the displayed car, when the garage has its studio.
    engine::GameObject* displayedVehicle() const;

    // 1 + the catalogue bonus of every owned car + every bar bought on any car.
    static int ComputeMultiplier(const PlayerData& record, const VehicleDatabaseHandler& catalogue);

protected:
    void Awake() override;
    void Start() override;

private:
    void BindOperations();
    bool Owned() const;
    bool InOnboarding() const;
    // The onboarding gives one magnet bar for free and no other upgrade.
    bool FreeUpgrade() const { return InOnboarding() && !freeUpgradeTaken; }
    bool UpgradeAllowed(UpgradableStats stat) const;
    int UpgradePrice() const;
    void RefreshTutorial();
    void Refresh();
    void RefreshCurrencies();
    void RefreshBuyButton();
    void RefreshSpecialPart();
    void RefreshSkins();
    void LoadVehicleStats();
    void LoadVehicles();
    void ShowVehicle(int index, bool shown) const;
    void ChangeSkin(int index);
    void ShowSpecialPart() const;
    engine::Routine WaitForSkinAd(std::shared_ptr<RewardedSingleAdData> ad, int position);
    static void CountPurchaseForRating();
    void CheckMultiplierProgression();
    void UnlockVehicleSkin(int position);
    bool SkinOwned(int position) const;
    void Save();
    // Behind the white screen: the garage goes, the hub shows again; the onboarding ends in a run.
    static void FinishClosing(bool onboarding);

    int vehicleIndex = 0;
    std::string vehicleId;
    int skinIndex = 0;
    bool freeUpgradeTaken = false;
    int selectedRewardedADSkinIndex = -1;
};
