#pragma once
// Builds the scene "SplashScreen", the game's first: its layout carries the SplashscreenController, which
// loads "Main" once the privacy settings are decided.
namespace engine
{
class Scene;
}

class SplashScene
{
public:
    static void Build(engine::Scene& scene);
};
