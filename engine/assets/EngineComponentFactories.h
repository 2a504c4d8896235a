#pragma once
// Factories for the engine's own components, so content can give an object colliders (and, as they come,
// renderers): {"component": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": false}.
namespace engine
{

class EngineComponentFactories
{
public:
    static void Register();
};

} // namespace engine
