/*
 * Registers itself as an engine subsystem for its lifetime and rewrites both curve shader globals
 * in AfterLateUpdate, replacing values set earlier that frame.
 */
#include "app/PinnedBend.h"

#include "engine/core/Engine.h"
#include "engine/render/Shader.h"

PinnedBend::PinnedBend(glm::vec2 bend) : m_Bend(bend)
{
    engine::Engine::AddSubsystem(*this);
}

PinnedBend::~PinnedBend()
{
    engine::Engine::RemoveSubsystem(*this);
}

void PinnedBend::AfterLateUpdate()
{
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrengthX, m_Bend.x);
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrength, m_Bend.y);
}
