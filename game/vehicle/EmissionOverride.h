#pragma once
// An emission colour shown on the renderers of one tree that show one material, through their property
// blocks: the material itself stays untouched, since models with an equal look share it.
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
}

class EmissionOverride
{
public:
    // Clears the override shown so far, then takes the material of the first active renderer under `root`
    // and every renderer under `root`, inactive ones too, that shows it, leaving out those under `skip`
    // (another override's tree). Empty when there is no root or it shows nothing.
    void Gather(const engine::GameObject* root, const engine::GameObject* skip = nullptr);
    bool empty() const { return m_Material == nullptr; }
    // The material's own emission.
    glm::vec4 baseColor() const { return m_BaseColor; }

    void Show(const glm::vec4& emission);
    // Back to the material's emission.
    void Clear();

private:
    std::shared_ptr<const engine::Material> m_Material;
    glm::vec4 m_BaseColor{0.0f};
    std::vector<engine::Ref<engine::MeshRenderer>> m_Renderers;
    engine::MaterialPropertyBlock m_Block;
};
