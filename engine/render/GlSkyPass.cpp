/*
 * Draws a camera's sky as one triangle without vertex data, textured with the sky material's
 * picture or plain white. The constructor fixes what stays the same between draws; Draw sends
 * tint, crop and scroll and sets its own depth, blend and cull state. The viewport stays as the
 * caller set it, and pass.sky must be set.
 */
#include "engine/render/GlSkyPass.h"

#include "engine/render/GlShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine
{

std::unique_ptr<GlSkyPass> GlSkyPass::Create()
{
    auto program = GlProgram::Build("sky", GlShaderSources::k_SkyVertex, GlShaderSources::k_SkyFragment);
    if (!program)
    {
        return nullptr;
    }
    return std::unique_ptr<GlSkyPass>(new GlSkyPass(std::move(program)));
}

GlSkyPass::GlSkyPass(std::unique_ptr<GlProgram> program) : m_Program(std::move(program))
{
    m_Tint = m_Program->Uniform("u_Tint");
    m_Scale = m_Program->Uniform("u_Scale");
    m_Offset = m_Program->Uniform("u_Offset");
    m_Program->Use();
    glUniform1i(m_Program->Uniform("u_Sky"), 0);
    // The shader reads no attributes, but a core profile still refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &m_EmptyArray);
    m_Sampler = GlMakeSampler(false, GL_REPEAT, GL_CLAMP_TO_EDGE);
}

GlSkyPass::~GlSkyPass()
{
    glDeleteSamplers(1, &m_Sampler);
    glDeleteVertexArrays(1, &m_EmptyArray);
}

void GlSkyPass::Draw(const CameraPass& pass, GlResources& resources)
{
    const std::shared_ptr<Texture> picture = pass.sky->mainTexture();
    const float viewportAspect = static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w);
    // Without a picture the aspects are equal and the scale is (1, 1). A square picture in a 1600
    // x 800 viewport gives (1, 0.5), the middle half of its height.
    const float pictureAspect =
        picture ? static_cast<float>(picture->width()) / static_cast<float>(picture->height())
                : viewportAspect;
    // Cover the viewport: crop the picture's sides on tall screens and its top and bottom on wide ones.
    const glm::vec2 scale = viewportAspect < pictureAspect ? glm::vec2(viewportAspect / pictureAspect, 1.0f)
                                                           : glm::vec2(1.0f, pictureAspect / viewportAspect);
    m_Program->Use();
    const glm::vec4 tint = pass.sky->color();
    glUniform4fv(m_Tint, 1, glm::value_ptr(tint));
    glUniform2fv(m_Scale, 1, glm::value_ptr(scale));
    glUniform1f(m_Offset, pass.skyOffset);
    // Chosen before TextureName, which binds to the active unit when it uploads.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture ? resources.TextureName(*picture) : resources.WhiteTexture());
    glBindSampler(0, m_Sampler);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the usual cleared value, so a strict less-than test would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_EmptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth clears obey this mask too, so it must be on again for later drawing.
    glDepthMask(GL_TRUE);
    glBindSampler(0, 0);
}

} // namespace engine
