#pragma once
// Builders of the screens that open over the menu, each one screen layout from content: "Settings" and
// "KonamiRoom".
namespace engine
{
class Scene;
} // namespace engine

class MenuScreenScenes
{
public:
    static void RegisterAll();
    static void BuildSettings(engine::Scene& scene);
    static void BuildTestRoom(engine::Scene& scene);
};
