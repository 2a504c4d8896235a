/*
 * Registers one static instance with the engine on first use, then restores the shared render
 * state on each reset.
 */
#include "engine/render/RenderStateReset.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawList.h"

namespace engine
{

void RenderStateReset::Ensure()
{
    static RenderStateReset instance;
    // The static's initializer runs once, so repeated calls don't register again.
    static const bool registered = (Engine::AddSubsystem(instance), true);
    (void)registered;
}

void RenderStateReset::OnEngineReset()
{
    Shader::ResetGlobals();
    RenderSettings::Reset();
    UiDrawList::Get().Clear();
}

} // namespace engine
