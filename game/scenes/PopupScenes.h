#pragma once
// Builders of the scenes shown over the others, each one screen layout from content: "CustomizablePopup",
// "InputBlocker" and "ParentalGate".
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
    static void BuildParentalGate(engine::Scene& scene);
};
