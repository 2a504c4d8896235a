#pragma once
// The garage screen (scene "Garage", loaded over the main scene): one car of the catalogue at a time with its
// power-up rows, its prices, its skins and its special part. Every purchase is all or nothing: a control the
// player cannot pay for is not pressable, and an unaffordable purchase takes nothing. Everything bought or
// chosen goes into the player record, saved at once. During the onboarding the magnet upgrade is free and
// closing the garage ends the onboarding.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/VehicleStatUI.h"
#include "game/persistence/PlayerData.h"

#include <array>
#include <string>
#include <vector>

class MultiplierPanel;
class VehicleDatabaseHandler;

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

    struct SkinSlot
    {
        engine::Ref<engine::Button> select; // chooses the skin; its image shows the skin's colour
        engine::Ref<engine::GameObject> selection;
        engine::Ref<engine::Button> buy; // purchasable skins only
        engine::Ref<engine::Text> cost;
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
    std::array<VehicleStatUI, k_RowCount> rows; // magnet, invincibility, multiplier, boost
    std::array<SkinSlot, k_SkinSlots> skins;

    void ChangeVehicle(int step);
    void Buy();
    void BuySpecialPart();
    void BuySkin(int position);
    void BuyUpgrade(UpgradableStats stat);
    void SelectSkin(int skinIndex);
    void SelectVehicle();
    void CloseScene();

    int GetSelectedVehicleIndex() const { return vehicleIndex; }
    const std::string& GetSelectedVehicleId() const { return vehicleId; }
    int displayedSkinIndex() const { return skinIndex; }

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
    void CheckMultiplierProgression();
    void UnlockVehicleSkin(int position);
    bool SkinOwned(int position) const;
    void Save();

    int vehicleIndex = 0;
    std::string vehicleId;
    int skinIndex = 0;
    bool freeUpgradeTaken = false;
};
