#pragma once
// Draws a camera pass's meshes and particles with the world program of the OpenGL backend.
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine
{

class GlWorldPass
{
public:
    // Null when the program does not build (the reason is logged).
    static std::unique_ptr<GlWorldPass> Create();
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    // The opaque meshes, near to far.
    void DrawOpaque(const CameraPass& pass, const FrameEnvironment& environment, GlResources& resources);
    // Then the transparent meshes far to near and the particles, over what is drawn.
    void DrawBlended(const CameraPass& pass, const FrameEnvironment& environment, GlResources& resources);

private:
    struct Uniforms
    {
        GLint view, projection, curveY, curveX, spin;
        GLint color, emission, mainTex, lit, blink;
        GLint ambient, lightDirection, lightColor, fogMode, fogColor, fog;
    };

    explicit GlWorldPass(std::unique_ptr<GlProgram> program);
    // Sets the program's values shared by the pass's draws.
    void Begin(const CameraPass& pass, const FrameEnvironment& environment);
    void End();
    void SetBlending(BlendMode mode, const FrameEnvironment& environment);
    // Draws [first, last) of the pass's draws; the instances are uploaded with the first of them.
    void DrawMeshes(const CameraPass& pass, size_t first, size_t last, const FrameEnvironment& environment,
                    GlResources& resources);
    // Points the bound vertex array's placement attributes at the instances from `first` on.
    void PointAtInstances(uint32_t first) const;
    void SetSurface(const RenderItem& item, const FrameEnvironment& environment, GlResources& resources);
    void DrawParticles(const CameraPass& pass, const FrameEnvironment& environment, GlResources& resources);

    std::unique_ptr<GlProgram> m_Program;
    Uniforms m_Uniforms{};
    GLuint m_ParticleArray = 0;
    GLuint m_ParticleBuffer = 0;
    GLuint m_InstanceBuffer = 0;
    GLuint m_Sampler = 0;
    GLuint m_PlainSampler =
        0; // for the plain white picture of untextured surfaces: one texel needs no filtering
    float m_Time = 0.0f;
    const Material* m_LastMaterial = nullptr;
    bool m_LastHadBlock = false;
};

} // namespace engine
