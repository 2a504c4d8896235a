/*
 * Empties a pass's lists but keeps their capacity; camera, matrices, viewport and clear settings
 * stay until overwritten.
 */
#include "engine/render/RenderBackend.h"

namespace engine
{

void CameraPass::Clear()
{
    opaque.clear();
    transparent.clear();
    particles.clear();
    particleVertices.clear();
    draws.clear();
    opaqueDraws = 0;
    instances.clear();
    sky = nullptr;
    skyOffset = 0.0f;
}

} // namespace engine
