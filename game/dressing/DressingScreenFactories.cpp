/*
 * Registers a reader for the component name "DressingRoom"; the reader adds the controller to the
 * object and fills its widget links from the asset's fields.
 */
#include "game/dressing/DressingScreenFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "game/dressing/DressingRoom.h"
#include "game/ui/ScreenFields.h"

namespace
{
void ReadDressingRoom(engine::GameObject& object, engine::AssetReader& fields)
{
    auto* room = object.AddComponent<DressingRoom>();
    // Each string is a key in the layout's data and has to match it. The list's type is given
    // twice, as the template argument and as a name.
    room->scrollView = ScreenFields::Widget<engine::SnapScrollList>(fields, "scrollView", "SnapScrollList");
    room->cellTemplate = ScreenFields::Object(fields, "cellTemplate");
    room->selectButton = ScreenFields::ButtonAt(fields, "selectButton");
    room->selectedMarker = ScreenFields::Object(fields, "selectedMarker");
    room->buyCoinsButton = ScreenFields::ButtonAt(fields, "buyCoinsButton");
    room->buyCoinsCost = ScreenFields::TextAt(fields, "buyCoinsCost");
    room->buyGemsButton = ScreenFields::ButtonAt(fields, "buyGemsButton");
    room->buyGemsCost = ScreenFields::TextAt(fields, "buyGemsCost");
    room->adButton = ScreenFields::ButtonAt(fields, "adButton");
    room->coinsLabel = ScreenFields::TextAt(fields, "coinsLabel");
    room->gemsLabel = ScreenFields::TextAt(fields, "gemsLabel");
    room->whitePanel = ScreenFields::ImageAt(fields, "whitePanel");
}
} // namespace

void DressingScreenFactories::Register()
{
    // The name is a plain string, so renaming the C++ class does not change what the assets must
    // say.
    engine::AssetFactories::RegisterComponent("DressingRoom", ReadDressingRoom);
}
