#pragma once
// Builds the scene "Main": the object that holds the game states and the GameManager that drives them.
namespace engine
{
class Scene;
}

class MainScene
{
public:
    static void Build(engine::Scene& scene);
};
