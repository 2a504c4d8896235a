#pragma once
// Factories for the engine's own components, so content can give an object colliders and a model of
// primitives:
// {"component": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": false}, and an object
// written with "parts" (and "materials") gets a child "Model" built from them. The user-interface widgets
// of screen layouts come with them (UiComponentFactories).
namespace engine
{

class EngineComponentFactories
{
public:
    static void Register();
};

} // namespace engine
