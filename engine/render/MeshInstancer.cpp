#include "engine/render/MeshInstancer.h"

#include "engine/render/Shader.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine
{
namespace
{
// Room taken once, above what a run in full swing shows, so steady frames take nothing from the heap.
constexpr size_t k_ItemRoom = 4096;

bool Mirrored(const RenderItem& item)
{
    return glm::determinant(glm::mat3(item.model)) < 0.0f;
}

float SpinOffset(const RenderItem& item)
{
    const float* block = item.block != nullptr ? item.block->FindFloat(ShaderIds::k_RotationOffset) : nullptr;
    const float* material = item.material->FindFloat(ShaderIds::k_RotationOffset);
    return glm::radians(block != nullptr ? *block : (material != nullptr ? *material : 0.0f));
}

// A mirrored placement of a mesh that is its own mirror image across x shows the same surface as that
// placement mirrored back across x, which turns the winding round again: so it can join the unmirrored
// instances' call. A picture on it would show mirrored, so textured surfaces keep their own.
bool FoldsBack(const RenderItem& item)
{
    return item.mesh->mirrorsOntoItselfAcrossX() &&
           item.material->FindTexture(ShaderIds::k_MainTex) == nullptr;
}

InstanceData Placement(const RenderItem& item, bool foldedBack)
{
    const glm::mat4 model =
        foldedBack ? item.model * glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) : item.model;
    return InstanceData{model, glm::inverseTranspose(glm::mat3(model)), SpinOffset(item)};
}

bool Shareable(const RenderItem& item)
{
    return item.block == nullptr || item.block->HoldsOnly(ShaderIds::k_RotationOffset);
}
} // namespace

MeshInstancer::MeshInstancer()
{
    m_Shared.reserve(k_ItemRoom);
}

void MeshInstancer::AddDraw(CameraPass& pass, const RenderItem& item, bool mirrored)
{
    pass.draws.push_back(MeshDraw{&item, static_cast<uint32_t>(pass.instances.size()), 1, mirrored});
    pass.instances.push_back(Placement(item, false));
}

void MeshInstancer::AddTransparentDraw(CameraPass& pass, const RenderItem& item)
{
    // Blended items keep their far-to-near order, so only an item alike the one drawn just before joins its
    // call.
    const bool mirrored = Mirrored(item);
    if (pass.draws.size() > pass.opaqueDraws && Shareable(item))
    {
        MeshDraw& last = pass.draws.back();
        if (last.item->mesh == item.mesh && last.item->material == item.material &&
            last.mirrored == mirrored && Shareable(*last.item))
        {
            ++last.instanceCount;
            pass.instances.push_back(Placement(item, false));
            return;
        }
    }
    AddDraw(pass, item, mirrored);
}

void MeshInstancer::Build(CameraPass& pass)
{
    pass.draws.reserve(k_ItemRoom);
    pass.instances.reserve(k_ItemRoom);
    m_Shared.clear();
    for (size_t i = 0; i < pass.opaque.size(); ++i)
    {
        const RenderItem& item = pass.opaque[i];
        if (Shareable(item))
        {
            const bool mirrored = Mirrored(item);
            const bool foldedBack = mirrored && FoldsBack(item);
            m_Shared.push_back(Shared{item.mesh, item.material, mirrored && !foldedBack, foldedBack,
                                      static_cast<uint32_t>(i)});
        }
        else
        {
            AddDraw(pass, item, Mirrored(item));
        }
    }
    // Within a call the items keep their near-to-far order (std::sort, unlike stable_sort, takes no heap).
    std::sort(m_Shared.begin(), m_Shared.end(),
              [](const Shared& a, const Shared& b)
              {
                  return std::make_tuple(a.mesh, a.material, a.mirrored, a.index) <
                         std::make_tuple(b.mesh, b.material, b.mirrored, b.index);
              });
    for (size_t begin = 0; begin < m_Shared.size();)
    {
        const Shared& first = m_Shared[begin];
        MeshDraw draw{&pass.opaque[first.index], static_cast<uint32_t>(pass.instances.size()), 0,
                      first.mirrored};
        size_t end = begin;
        for (; end < m_Shared.size() && m_Shared[end].Key() == first.Key(); ++end)
        {
            pass.instances.push_back(Placement(pass.opaque[m_Shared[end].index], m_Shared[end].foldedBack));
        }
        draw.instanceCount = static_cast<uint32_t>(end - begin);
        pass.draws.push_back(draw);
        begin = end;
    }
    pass.opaqueDraws = pass.draws.size();
    for (const RenderItem& item : pass.transparent)
    {
        AddTransparentDraw(pass, item);
    }
}

} // namespace engine
