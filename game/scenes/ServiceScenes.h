#pragma once
// Builders of the online services' own screens, each one screen layout from content: "UpdatePrompt".
namespace engine
{
class Scene;
} // namespace engine

class ServiceScenes
{
public:
    static void RegisterAll();
    static void BuildUpdatePrompt(engine::Scene& scene);
};
