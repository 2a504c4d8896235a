#pragma once
// Draws a mesh with a material at its object's place, on its object's layer. The material is shared
// (a change shows on every renderer using it) unless material() has made this renderer its own copy;
// a property block overrides single values for this renderer only.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine
{

class MeshRenderer final : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    // A copy shares the material, except a copy of a renderer with its own material gets its own too.
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<const Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_Mesh = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first call a copy of the shared one (or a new white one)
    // replaces it, so changes touch this renderer only.
    Material& material();

    // An empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return !m_Block.isEmpty(); }
    // Null when there is no override.
    const MaterialPropertyBlock* propertyBlock() const { return m_Block.isEmpty() ? nullptr : &m_Block; }

    // The world-space box around the mesh; empty at the object's position when there is no mesh.
    Bounds bounds() const;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    std::shared_ptr<Material> m_Material;
    MaterialPropertyBlock m_Block;
    bool m_OwnsMaterial = false;
};

} // namespace engine
