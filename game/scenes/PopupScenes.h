#pragma once
// Builders of the scenes made of one screen layout from content: "CustomizablePopup" and "InputBlocker".
namespace engine
{
class Scene;
} // namespace engine

class PopupScenes
{
public:
    static void RegisterAll();
    static void BuildCustomizablePopup(engine::Scene& scene);
    static void BuildInputBlocker(engine::Scene& scene);
};
