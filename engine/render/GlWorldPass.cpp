/*
 * Draws a camera's meshes and particles with the world program, in two halves so that other
 * drawing, such as the sky, can go between them. DrawOpaque must come first for a pass, because it
 * uploads the instance data that DrawBlended reads as well. Both halves run between Begin, which
 * sends the camera and environment values, and End, which restores shared state. Within a half,
 * surface values are sent again only when the material or its overrides call for it.
 */
#include "engine/render/GlWorldPass.h"

#include "engine/render/GlShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine
{
namespace
{
// The placement attributes: a mat4 at 4-7 and a mat3 at 8-10, one per instance.
constexpr GLuint k_ModelAttribute = 4;
constexpr GLuint k_NormalAttribute = 8;
// These locations must match the layout numbers in the world vertex shader.
constexpr GLuint k_SpinOffsetAttribute = 11;

// A value of the renderer's block if it has one, else of the material, else the fallback.
float ResolveFloat(int id, const RenderItem& item, float fallback)
{
    if (item.block != nullptr)
    {
        if (const float* value = item.block->FindFloat(id))
        {
            return *value;
        }
    }
    const float* value = item.material->FindFloat(id);
    return value != nullptr ? *value : fallback;
}

glm::vec4 ResolveVector(int id, const RenderItem& item, const glm::vec4& fallback)
{
    if (item.block != nullptr)
    {
        if (const glm::vec4* value = item.block->FindVector(id))
        {
            return *value;
        }
    }
    const glm::vec4* value = item.material->FindVector(id);
    return value != nullptr ? *value : fallback;
}

// An override that is present but holds no picture still wins: the result is null and the surface
// is drawn white, not with the material's picture.
Texture* ResolveTexture(const RenderItem& item)
{
    if (item.block != nullptr)
    {
        if (const auto* texture = item.block->FindTexture(ShaderIds::k_MainTex))
        {
            return texture->get();
        }
    }
    const auto* texture = item.material->FindTexture(ShaderIds::k_MainTex);
    return texture != nullptr ? texture->get() : nullptr;
}

// Without globals the result is 0, which turns off bending, blinking and time-driven spin.
float GlobalFloat(const FrameEnvironment& environment, int id)
{
    return environment.globals != nullptr ? environment.globals->GetFloat(id) : 0.0f;
}
} // namespace

std::unique_ptr<GlWorldPass> GlWorldPass::Create()
{
    auto program =
        GlProgram::Build("world", GlShaderSources::k_WorldVertex, GlShaderSources::k_WorldFragment);
    if (!program)
    {
        return nullptr;
    }
    return std::unique_ptr<GlWorldPass>(new GlWorldPass(std::move(program)));
}

GlWorldPass::GlWorldPass(std::unique_ptr<GlProgram> program) : m_Program(std::move(program))
{
    const GlProgram& p = *m_Program;
    // The values are matched to the fields of Uniforms by position, so this order must follow the
    // order in that struct.
    m_Uniforms = Uniforms{p.Uniform("u_View"),       p.Uniform("u_Projection"), p.Uniform("u_CurveY"),
                          p.Uniform("u_CurveX"),     p.Uniform("u_Spin"),       p.Uniform("u_Color"),
                          p.Uniform("u_Emission"),   p.Uniform("u_MainTex"),    p.Uniform("u_Lit"),
                          p.Uniform("u_Blink"),      p.Uniform("u_Ambient"),    p.Uniform("u_LightDirection"),
                          p.Uniform("u_LightColor"), p.Uniform("u_FogMode"),    p.Uniform("u_FogColor"),
                          p.Uniform("u_Fog")};
    glGenVertexArrays(1, &m_ParticleArray);
    glGenBuffers(1, &m_ParticleBuffer);
    glGenBuffers(1, &m_InstanceBuffer);
    glBindVertexArray(m_ParticleArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
    // Describes attributes 0 to 3 alone. The placement attributes stay disabled in this array,
    // which lets DrawParticles supply them as constants.
    GlResources::DescribeVertexLayout();
    glBindVertexArray(0);
    m_Sampler = GlMakeSampler(true, GL_REPEAT, GL_REPEAT);
    // Used with the 1 x 1 white texture, where there is nothing to filter.
    glGenSamplers(1, &m_PlainSampler);
    glSamplerParameteri(m_PlainSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m_PlainSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlWorldPass::~GlWorldPass()
{
    glDeleteSamplers(1, &m_Sampler);
    glDeleteSamplers(1, &m_PlainSampler);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteBuffers(1, &m_ParticleBuffer);
    glDeleteVertexArrays(1, &m_ParticleArray);
}

void GlWorldPass::DrawOpaque(const CameraPass& pass, const FrameEnvironment& environment,
                             GlResources& resources)
{
    Begin(pass, environment);
    // The upload covers the instances of the whole pass, blended ones included, so the test looks
    // at all draws and not just the opaque ones.
    if (!pass.draws.empty())
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(InstanceData)),
                     pass.instances.data(), GL_STREAM_DRAW);
    }
    DrawMeshes(pass, 0, pass.opaqueDraws, environment, resources);
    End();
}

// Particles come after the meshes because DrawParticles overwrites spin, blink and lighting, which
// DrawMeshes takes as unchanged while the material stays the same.
void GlWorldPass::DrawBlended(const CameraPass& pass, const FrameEnvironment& environment,
                              GlResources& resources)
{
    Begin(pass, environment);
    DrawMeshes(pass, pass.opaqueDraws, pass.draws.size(), environment, resources);
    DrawParticles(pass, environment, resources);
    End();
}

// Repeated for both halves, since a pass drawn in between may have changed the program, texture
// unit or depth and cull state. Fog colour is missing here because it depends on the blend mode
// and is sent by SetBlending.
void GlWorldPass::Begin(const CameraPass& pass, const FrameEnvironment& environment)
{
    m_Program->Use();
    glUniformMatrix4fv(m_Uniforms.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(m_Uniforms.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform1f(m_Uniforms.curveY, GlobalFloat(environment, ShaderIds::k_CurveStrength));
    glUniform1f(m_Uniforms.curveX, GlobalFloat(environment, ShaderIds::k_CurveStrengthX));
    glUniform3fv(m_Uniforms.ambient, 1, glm::value_ptr(environment.ambient));
    glUniform3fv(m_Uniforms.lightDirection, 1, glm::value_ptr(environment.lightDirection));
    // A black light leaves lit surfaces with the ambient part alone.
    const glm::vec3 light = environment.hasLight ? environment.lightColor : glm::vec3(0.0f);
    glUniform3fv(m_Uniforms.lightColor, 1, glm::value_ptr(light));
    // The shader keeps 0 for no fog, so the modes move up by one: enum value 0 is sent as 1.
    glUniform1i(m_Uniforms.fogMode, environment.fog ? static_cast<int>(environment.fogMode) + 1 : 0);
    glUniform3f(m_Uniforms.fog, environment.fogStart, environment.fogEnd, environment.fogDensity);
    glUniform1i(m_Uniforms.mainTex, 0);
    glActiveTexture(GL_TEXTURE0);
    // Kept for SetSurface, which multiplies it by the spin speed.
    m_Time = GlobalFloat(environment, ShaderIds::k_Time);
    // Forgetting the last material makes the first draw send its surface values, whatever an
    // earlier pass left in the program.
    m_LastMaterial = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void GlWorldPass::End()
{
    m_LastMaterial = nullptr;
    // A blended surface leaves depth writes off, and a later depth clear would then have no
    // effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
}

void GlWorldPass::SetBlending(BlendMode mode, const FrameEnvironment& environment)
{
    // Glows fade into the fog by fading out, not by turning fog-coloured.
    const glm::vec3 fogColor = mode == BlendMode::Additive ? glm::vec3(0.0f) : environment.fogColor;
    // With black as the fog colour, an additive surface at visibility 0.25 adds a quarter of its
    // light and none of the fog's. Ordinary fog colour would be added on top of the already fogged
    // background.
    glUniform3fv(m_Uniforms.fogColor, 1, glm::value_ptr(fogColor));
    if (mode == BlendMode::Opaque)
    {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they do not
    // cut out others drawn behind them later.
    glDepthMask(GL_FALSE);
}

// GL 3.3 has no draw call that starts at a given instance, so the attribute pointers are moved to
// the first one instead. They are written into the bound vertex array, so the mesh's array must be
// bound first.
void GlWorldPass::PointAtInstances(uint32_t first) const
{
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const size_t base = first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
    {
        // A matrix attribute takes one location per column. Column 2 of the model matrix starts 32
        // bytes into it, column 2 of the normal matrix 24 bytes.
        GlFloatAttribute(k_ModelAttribute + column, 4, sizeof(InstanceData),
                         base + offsetof(InstanceData, model) + column * sizeof(glm::vec4));
        // A divisor of 1 advances the attribute once per instance; the default of 0 would advance
        // it per vertex.
        glVertexAttribDivisor(k_ModelAttribute + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column)
    {
        GlFloatAttribute(k_NormalAttribute + column, 3, sizeof(InstanceData),
                         base + offsetof(InstanceData, normal) + column * sizeof(glm::vec3));
        glVertexAttribDivisor(k_NormalAttribute + column, 1);
    }
    GlFloatAttribute(k_SpinOffsetAttribute, 1, sizeof(InstanceData),
                     base + offsetof(InstanceData, spinOffset));
    glVertexAttribDivisor(k_SpinOffsetAttribute, 1);
}

// Handles the draws from first up to but not including last. The pass lists opaque draws first, so
// opaqueDraws ends one half and starts the other.
void GlWorldPass::DrawMeshes(const CameraPass& pass, size_t first, size_t last,
                             const FrameEnvironment& environment, GlResources& resources)
{
    for (size_t i = first; i < last; ++i)
    {
        const MeshDraw& draw = pass.draws[i];
        const RenderItem& item = *draw.item;
        const GlMeshBuffers& buffers = resources.Buffers(*item.mesh);
        // Our world is left-handed (+z ahead) and the view turns it into GL's right-handed space, so an
        // outside face, counter-clockwise by the right-hand rule, reaches the screen clockwise; a
        // mirrored placement turns that round once more.
        glFrontFace(draw.mirrored ? GL_CCW : GL_CW);
        // Runs of draws with one material and no overrides share their surface values.
        if (item.material != m_LastMaterial || item.block != nullptr || m_LastHadBlock)
        {
            // Overrides belong to one draw, so they are sent for it and replaced after it. For one
            // material drawn plain, plain, with a block, plain, this runs for the first, third and
            // fourth.
            SetSurface(item, environment, resources);
            m_LastMaterial = item.material;
            m_LastHadBlock = item.block != nullptr;
        }
        // Bound this late because Buffers may have left another array bound or skipped binding,
        // and before PointAtInstances, which writes into it.
        glBindVertexArray(buffers.vertexArray);
        PointAtInstances(draw.firstInstance);
        // The null pointer means offset 0 in the index buffer that the vertex array holds.
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(draw.instanceCount));
    }
}

void GlWorldPass::SetSurface(const RenderItem& item, const FrameEnvironment& environment,
                             GlResources& resources)
{
    SetBlending(item.material->blendMode(), environment);
    // Each instance adds its own phase ("_RotationOffset").
    const float spinDegrees = ResolveFloat(ShaderIds::k_SpinSpeed, item, 0.0f) * m_Time;
    // A speed of 90 at time 2 gives 180 degrees, sent as about 3.14 radians.
    glUniform1f(m_Uniforms.spin, glm::radians(spinDegrees));
    const glm::vec4 color = ResolveVector(ShaderIds::k_Color, item, glm::vec4(1.0f));
    glUniform4fv(m_Uniforms.color, 1, glm::value_ptr(color));
    const glm::vec4 emission = ResolveVector(ShaderIds::k_EmissionColor, item, glm::vec4(0.0f));
    // Reads the first three components, so the alpha of the emission colour is ignored.
    glUniform3fv(m_Uniforms.emission, 1, glm::value_ptr(emission));
    glUniform1i(m_Uniforms.lit, item.material->lit() ? 1 : 0);
    // The global pulse and the surface's own value are multiplied, so a surface without a blinking
    // value stays at 0 and keeps its colour.
    glUniform1f(m_Uniforms.blink, GlobalFloat(environment, ShaderIds::k_BlinkingValue) *
                                      ResolveFloat(ShaderIds::k_Blinking, item, 0.0f));
    Texture* texture = ResolveTexture(item);
    // White leaves the product of material and vertex colour unchanged. The bind is needed even
    // after TextureName, which binds only when it uploads.
    glBindTexture(GL_TEXTURE_2D,
                  texture != nullptr ? resources.TextureName(*texture) : resources.WhiteTexture());
    glBindSampler(0, texture != nullptr ? m_Sampler : m_PlainSampler);
}

void GlWorldPass::DrawParticles(const CameraPass& pass, const FrameEnvironment& environment,
                                GlResources& resources)
{
    if (pass.particleVertices.empty())
    {
        return;
    }
    glBindVertexArray(m_ParticleArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.particleVertices.size() * sizeof(Vertex)),
                 pass.particleVertices.data(), GL_STREAM_DRAW);
    // Particles show from both sides, whichever way their triangles wind.
    glDisable(GL_CULL_FACE);
    // The particles are in world space: their vertex array has no placement attributes, so these values
    // stand for every vertex.
    for (GLuint column = 0; column < 4; ++column)
    {
        glm::vec4 unit(0.0f);
        unit[static_cast<int>(column)] = 1.0f;
        // Builds the identity matrix column by column: column 2 is (0, 0, 1, 0). These values
        // belong to the context, not to the vertex array, so they are set again for this draw.
        glVertexAttrib4fv(k_ModelAttribute + column, glm::value_ptr(unit));
    }
    for (GLuint column = 0; column < 3; ++column)
    {
        glm::vec3 unit(0.0f);
        unit[static_cast<int>(column)] = 1.0f;
        glVertexAttrib3fv(k_NormalAttribute + column, glm::value_ptr(unit));
    }
    glVertexAttrib1f(k_SpinOffsetAttribute, 0.0f);
    // Together with the zero offset this makes the shader skip its turn. Blinking and lighting are
    // cleared as well, since the last mesh may have left them on.
    glUniform1f(m_Uniforms.spin, 0.0f);
    glUniform1f(m_Uniforms.blink, 0.0f);
    glUniform1i(m_Uniforms.lit, 0);
    for (const ParticleBatch& batch : pass.particles)
    {
        // A material marked opaque is drawn as transparent here, so its particles still fade by
        // alpha and write no depth.
        SetBlending(batch.material->blendMode() == BlendMode::Opaque ? BlendMode::Transparent
                                                                     : batch.material->blendMode(),
                    environment);
        const glm::vec4 color = batch.material->color();
        glUniform4fv(m_Uniforms.color, 1, glm::value_ptr(color));
        const glm::vec4 emission = batch.material->GetColor(ShaderIds::k_EmissionColor);
        glUniform3fv(m_Uniforms.emission, 1, glm::value_ptr(emission));
        const auto texture = batch.material->mainTexture();
        glBindTexture(GL_TEXTURE_2D, texture ? resources.TextureName(*texture) : resources.WhiteTexture());
        glBindSampler(0, texture ? m_Sampler : m_PlainSampler);
        // The batches are ranges of the one buffer filled above, so just the material state
        // changes between them.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
    }
    glEnable(GL_CULL_FACE);
}

} // namespace engine
