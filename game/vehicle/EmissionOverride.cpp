/*
 * Collects the renderers that share one material and tints them together. Gather must run before
 * Show or Clear has any effect, since both walk the list it fills.
 */
#include "game/vehicle/EmissionOverride.h"

#include "engine/core/GameObject.h"

void EmissionOverride::Gather(const engine::GameObject* root, const engine::GameObject* skip)
{
    // Runs before the list is emptied: afterwards the old renderers could no longer be reached and
    // would keep their override.
    Clear();
    m_Renderers.clear();
    const auto* first = root != nullptr ? root->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
    m_Material = first != nullptr ? first->sharedMaterial() : nullptr;
    // On this path m_BaseColor keeps its earlier value, so it has meaning only while empty() is
    // false.
    if (m_Material == nullptr)
    {
        return;
    }
    m_BaseColor = m_Material->GetColor(engine::ShaderIds::k_EmissionColor);
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
    {
        const bool skipped = skip != nullptr && renderer->transform().IsChildOf(skip->transform());
        if (!skipped && renderer->sharedMaterial() == m_Material)
        {
            m_Renderers.emplace_back(renderer);
        }
    }
    // The blocks take their room now, so the blink's frames take nothing from the heap.
    Show(m_BaseColor);
    Clear();
}

void EmissionOverride::Show(const glm::vec4& emission)
{
    for (const engine::Ref<engine::MeshRenderer>& target : m_Renderers)
    {
        if (engine::MeshRenderer* renderer = target.Get())
        {
            // Starts from the renderer's current block, so that only the emission entry changes
            // and other properties set on it survive.
            renderer->GetPropertyBlock(m_Block);
            m_Block.SetColor(engine::ShaderIds::k_EmissionColor, emission);
            renderer->SetPropertyBlock(m_Block);
        }
    }
}

void EmissionOverride::Clear()
{
    for (const engine::Ref<engine::MeshRenderer>& target : m_Renderers)
    {
        engine::MeshRenderer* renderer = target.Get();
        if (renderer != nullptr && renderer->HasPropertyBlock())
        {
            renderer->GetPropertyBlock(m_Block);
            m_Block.Remove(engine::ShaderIds::k_EmissionColor);
            renderer->SetPropertyBlock(m_Block);
        }
    }
}
