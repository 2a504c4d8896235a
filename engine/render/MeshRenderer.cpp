/*
 * Holds a renderer's mesh, material and override block, with one flag telling whether the material
 * is its own. material() sets the flag when it makes a private copy, SetSharedMaterial() clears
 * it, and copying a renderer reads it to choose between cloning and sharing. bounds() is worked
 * out from the transform on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine
{

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_Mesh(std::move(mesh)), m_Material(std::move(material))
{
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), m_Mesh(other.m_Mesh),
      m_Material(other.m_OwnsMaterial && other.m_Material ? std::make_shared<Material>(*other.m_Material)
                                                          : other.m_Material),
      m_Block(other.m_Block), m_OwnsMaterial(other.m_OwnsMaterial)
{
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_Material = std::move(material);
    // Without this, the next material() call would hand out the shared material for editing.
    m_OwnsMaterial = false;
}

Material& MeshRenderer::material()
{
    if (!m_OwnsMaterial)
    {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : Material::Create();
        m_OwnsMaterial = true;
    }
    return *m_Material;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_Block = block;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const
{
    out = m_Block;
}

Bounds MeshRenderer::bounds() const
{
    const glm::mat4& matrix = transform().localToWorldMatrix();
    if (!m_Mesh)
    {
        return Bounds{glm::vec3(matrix[3]), glm::vec3(0.0f)};
    }
    return m_Mesh->bounds().Transformed(matrix);
}

} // namespace engine
