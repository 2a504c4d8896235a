#pragma once
// Small static helpers over object trees.
#include <memory>

namespace engine
{
class GameObject;
class Material;
} // namespace engine

class Helpers
{
public:
    // Moves every object under root (root included, inactive ones too) that draws something, a mesh or
    // particles, to the layer; objects that draw nothing keep theirs.
    static void SetRendererLayerRecursive(engine::GameObject& root, int layer);
    // Puts the material on every mesh renderer under root (root and inactive ones included): a car's skin.
    static void SetMaterialRecursive(engine::GameObject& root,
                                     const std::shared_ptr<engine::Material>& material);
};
