/*
 * Registers a reader that adds a Garage component to an object and fills its references from the
 * fields of a screen layout. Fields used once are looked up by fixed key, while the power-up rows
 * and skin slots build their keys from a prefix and a suffix, so the layout's key names and the
 * loops below must change together. Register has to run before a layout holding a "Garage"
 * component is loaded.
 */
#include "game/garage/GarageScreenFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "game/garage/Garage.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/ScreenFields.h"

#include <string>

using engine::AssetReader;
using engine::GameObject;

namespace
{
// Position in this array is the row number in Garage::rows, so reordering it would tie a row to
// another power-up's widgets. The words are also the key prefixes in the layout.
const char* const k_RowNames[Garage::k_RowCount] = {"magnet", "invincibility", "multiplier", "boost"};

void ReadGarage(GameObject& object, AssetReader& fields)
{
    auto* garage = object.AddComponent<Garage>();
    garage->vehicleName = ScreenFields::TextAt(fields, "vehicleName");
    garage->coinsLabel = ScreenFields::TextAt(fields, "coinsLabel");
    garage->gemsLabel = ScreenFields::TextAt(fields, "gemsLabel");
    garage->buyButton = ScreenFields::ButtonAt(fields, "buyButton");
    garage->buyButtonCostLabel = ScreenFields::TextAt(fields, "buyButtonCostLabel");
    garage->buyButtonPremiumCostLabel = ScreenFields::TextAt(fields, "buyButtonPremiumCostLabel");
    garage->selectButton = ScreenFields::ButtonAt(fields, "selectButton");
    garage->specialPartButton = ScreenFields::ButtonAt(fields, "specialPartButton");
    garage->specialPartCostLabel = ScreenFields::TextAt(fields, "specialPartCostLabel");
    garage->specialPartPremiumCostLabel = ScreenFields::TextAt(fields, "specialPartPremiumCostLabel");
    garage->multiplierPanel =
        ScreenFields::Widget<MultiplierPanel>(fields, "multiplierPanel", "MultiplierPanel");
    garage->blockStatsPanel = ScreenFields::Object(fields, "blockStatsPanel");
    garage->tutorialLayer = ScreenFields::Object(fields, "tutorialLayer");
    garage->magnetHand = ScreenFields::Object(fields, "magnetHand");
    garage->playHand = ScreenFields::Object(fields, "playHand");
    for (int row = 0; row < Garage::k_RowCount; ++row)
    {
        // Row 0 reads "magnetValue", "magnetBar", "magnetUpgrade", "magnetPrice" and
        // "magnetPriceIcon".
        const std::string name = k_RowNames[row];
        VehicleStatUI& ui = garage->rows[row];
        ui.valueText = ScreenFields::TextAt(fields, name + "Value");
        ui.statBar = ScreenFields::Widget<engine::Image>(fields, name + "Bar", "Image");
        ui.upgradeButton = ScreenFields::ButtonAt(fields, name + "Upgrade");
        ui.upgradeButtonPrice = ScreenFields::TextAt(fields, name + "Price");
        ui.upgradeButtonPriceIcon = ScreenFields::Object(fields, name + "PriceIcon");
    }
    for (int slot = 0; slot < Garage::k_SkinSlots; ++slot)
    {
        const std::string name = "skin" + std::to_string(slot);
        Garage::SkinSlot& skin = garage->skins[slot];
        skin.select = ScreenFields::ButtonAt(fields, name + "Select");
        skin.selection = ScreenFields::Object(fields, name + "Selection");
        // Slot 0 reads only "skin0Select" and "skin0Selection", and its buy, cost and ad
        // references stay unset; slot 1 also reads "skin1Buy", "skin1Cost" and "skin1Ad".
        if (slot > 0)
        {
            skin.buy = ScreenFields::ButtonAt(fields, name + "Buy");
            skin.cost = ScreenFields::TextAt(fields, name + "Cost");
            skin.ad = ScreenFields::ButtonAt(fields, name + "Ad");
        }
    }
}
} // namespace

void GarageScreenFactories::Register()
{
    engine::AssetFactories::RegisterComponent("Garage", ReadGarage);
}
