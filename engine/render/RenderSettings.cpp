/*
 * Writes the shared atmosphere values, each setter passing its field and new value to Change. The
 * getters and Reset touch s_State directly, so only a change through a setter registers the reset
 * hook.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderStateReset.h"

namespace engine
{
namespace
{
// Every change goes through here so the state is known to go back to the defaults on Engine::Reset.
template <class Value, class Input> void Change(Value& field, Input&& value)
{
    // Comes before the write, so no changed value exists without the hook that undoes it.
    RenderStateReset::Ensure();
    field = std::forward<Input>(value);
}
} // namespace

void RenderSettings::SetAmbientLight(const glm::vec4& color)
{
    Change(s_State.ambientLight, color);
}
void RenderSettings::SetFog(bool enabled)
{
    Change(s_State.fog, enabled);
}
void RenderSettings::SetFogMode(FogMode mode)
{
    Change(s_State.fogMode, mode);
}
void RenderSettings::SetFogColor(const glm::vec4& color)
{
    Change(s_State.fogColor, color);
}
void RenderSettings::SetFogStartDistance(float distance)
{
    Change(s_State.fogStart, distance);
}
void RenderSettings::SetFogEndDistance(float distance)
{
    Change(s_State.fogEnd, distance);
}
void RenderSettings::SetFogDensity(float density)
{
    Change(s_State.fogDensity, density);
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material)
{
    // Moved so that Change can hand the pointer on without another reference count.
    Change(s_State.skybox, std::move(material));
}
void RenderSettings::SetSkyScrollPerTurn(float widths)
{
    Change(s_State.skyScrollPerTurn, widths);
}

} // namespace engine
