#include "game/garage/GarageScreenFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "game/garage/Garage.h"
#include "game/ui/ScreenFields.h"

#include <string>

using engine::AssetReader;
using engine::GameObject;

namespace
{
engine::Text* TextAt(const AssetReader& fields, const std::string& key)
{
    return ScreenFields::Widget<engine::Text>(fields, key, "Text");
}

engine::Button* ButtonAt(const AssetReader& fields, const std::string& key)
{
    return ScreenFields::Widget<engine::Button>(fields, key, "Button");
}

const char* const k_RowNames[Garage::k_RowCount] = {"magnet", "invincibility", "multiplier", "boost"};

void ReadGarage(GameObject& object, AssetReader& fields)
{
    auto* garage = object.AddComponent<Garage>();
    garage->vehicleName = TextAt(fields, "vehicleName");
    garage->coinsLabel = TextAt(fields, "coinsLabel");
    garage->gemsLabel = TextAt(fields, "gemsLabel");
    garage->buyButton = ButtonAt(fields, "buyButton");
    garage->buyButtonCostLabel = TextAt(fields, "buyButtonCostLabel");
    garage->buyButtonPremiumCostLabel = TextAt(fields, "buyButtonPremiumCostLabel");
    garage->selectButton = ButtonAt(fields, "selectButton");
    garage->specialPartButton = ButtonAt(fields, "specialPartButton");
    garage->specialPartCostLabel = TextAt(fields, "specialPartCostLabel");
    garage->specialPartPremiumCostLabel = TextAt(fields, "specialPartPremiumCostLabel");
    garage->multiplierLabel = TextAt(fields, "multiplierLabel");
    garage->blockStatsPanel = ScreenFields::Object(fields, "blockStatsPanel");
    garage->tutorialLayer = ScreenFields::Object(fields, "tutorialLayer");
    garage->magnetHand = ScreenFields::Object(fields, "magnetHand");
    garage->playHand = ScreenFields::Object(fields, "playHand");
    for (int row = 0; row < Garage::k_RowCount; ++row)
    {
        const std::string name = k_RowNames[row];
        VehicleStatUI& ui = garage->rows[row];
        ui.valueText = TextAt(fields, name + "Value");
        ui.statBar = ScreenFields::Widget<engine::Image>(fields, name + "Bar", "Image");
        ui.upgradeButton = ButtonAt(fields, name + "Upgrade");
        ui.upgradeButtonPrice = TextAt(fields, name + "Price");
    }
    for (int slot = 0; slot < Garage::k_SkinSlots; ++slot)
    {
        const std::string name = "skin" + std::to_string(slot);
        Garage::SkinSlot& skin = garage->skins[slot];
        skin.select = ButtonAt(fields, name + "Select");
        skin.selection = ScreenFields::Object(fields, name + "Selection");
        if (slot > 0)
        {
            skin.buy = ButtonAt(fields, name + "Buy");
            skin.cost = TextAt(fields, name + "Cost");
        }
    }
}
} // namespace

void GarageScreenFactories::Register()
{
    engine::AssetFactories::RegisterComponent("Garage", ReadGarage);
}
