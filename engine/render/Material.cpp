/*
 * Gives a new material its colour and an opaque black emission, so it adds no glow until one is
 * set.
 */
#include "engine/render/Material.h"

namespace engine
{

Material::Material(const glm::vec4& color, std::string name) : m_Name(std::move(name))
{
    SetColor(color);
    SetColor(ShaderIds::k_EmissionColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

std::shared_ptr<Material> Material::Create(const glm::vec4& color, std::string name)
{
    return std::make_shared<Material>(color, std::move(name));
}

} // namespace engine
