#pragma once
// Draws the sky picture on the far plane of a camera's viewport, scaled to cover it without stretching and
// scrolled sideways by the pass's offset. Drawn after the opaque things with the depth test, it shades only
// the pixels they left uncovered.
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine
{

class GlSkyPass
{
public:
    // Null when the program does not build (the reason is logged).
    static std::unique_ptr<GlSkyPass> Create();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    void Draw(const CameraPass& pass, GlResources& resources);

private:
    explicit GlSkyPass(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> m_Program;
    GLint m_Tint = -1;
    GLint m_Scale = -1;
    GLint m_Offset = -1;
    GLuint m_EmptyArray = 0;
    GLuint m_Sampler = 0;
};

} // namespace engine
