/*
 * Changes how whole object trees are drawn: the layer helper walks the children itself, while the
 * material helper has the engine collect the renderers.
 */
#include "game/util/Helpers.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

void Helpers::SetRendererLayerRecursive(engine::GameObject& root, int layer)
{
    if (root.GetComponent<engine::MeshRenderer>() != nullptr ||
        root.GetComponent<engine::ParticleSystem>() != nullptr)
    {
        root.SetLayer(layer);
    }
    for (const auto& child : root.children())
    {
        // The walk goes on below objects that draw nothing, since their children may still draw.
        SetRendererLayerRecursive(*child, layer);
    }
}

void Helpers::SetMaterialRecursive(engine::GameObject& root,
                                   const std::shared_ptr<engine::Material>& material)
{
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    {
        renderer->SetSharedMaterial(material);
    }
}
