#pragma once
// Returns the process-wide render state (shader globals, render settings, the UI draw list) to its
// defaults on every Engine::Reset, whether or not a Renderer exists. Registers itself on first use.
#include "engine/core/Subsystem.h"

namespace engine
{

class RenderStateReset final : public Subsystem
{
public:
    static void Ensure();
    void OnEngineReset() override;
};

} // namespace engine
