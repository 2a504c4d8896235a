#pragma once
// Small static helpers over object trees.
namespace engine
{
class GameObject;
}

class Helpers
{
public:
    // Moves every object under root (root included, inactive ones too) that draws something, a mesh or
    // particles, to the layer; objects that draw nothing keep theirs.
    static void SetRendererLayerRecursive(engine::GameObject& root, int layer);
};
