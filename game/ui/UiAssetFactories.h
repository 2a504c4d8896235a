#pragma once
// Factories for the game's screen controllers, so screen layouts in content can carry them. A controller's
// widget fields are paths of objects of the layout: {"component": "CustomizablePopup", "title":
// "Notice/Title"}.
class UiAssetFactories
{
public:
    static void Register();
};
