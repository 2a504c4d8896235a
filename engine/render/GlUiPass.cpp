/*
 * Turns interface commands into one vertex list and draws it in batches over the finished frame.
 * Draw first gathers vertices and batches on the CPU, then uploads once and issues a draw per
 * batch, with Scissor turning each clip into GL's terms. The vertex and batch lists are members so
 * that their memory is reused from frame to frame. Command order is kept, so later quads cover
 * earlier ones.
 */
#include "engine/render/GlUiPass.h"

#include "engine/render/GlShaderSources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine
{
std::unique_ptr<GlUiPass> GlUiPass::Create()
{
    auto program = GlProgram::Build("ui", GlShaderSources::k_UiVertex, GlShaderSources::k_UiFragment);
    if (!program)
    {
        return nullptr;
    }
    return std::unique_ptr<GlUiPass>(new GlUiPass(std::move(program)));
}

GlUiPass::GlUiPass(std::unique_ptr<GlProgram> program) : m_Program(std::move(program))
{
    m_Screen = m_Program->Uniform("u_Screen");
    m_Program->Use();
    glUniform1i(m_Program->Uniform("u_Texture"), 0);
    glGenVertexArrays(1, &m_Array);
    glGenBuffers(1, &m_Buffer);
    glBindVertexArray(m_Array);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    // The layout is recorded once: the vertex array remembers m_Buffer by name, so refilling that
    // buffer in Draw leaves the pointers valid.
    GlFloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    GlFloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    GlFloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);
    m_Sampler = GlMakeSampler(true, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}

GlUiPass::~GlUiPass()
{
    glDeleteSamplers(1, &m_Sampler);
    glDeleteBuffers(1, &m_Buffer);
    glDeleteVertexArrays(1, &m_Array);
}

void GlUiPass::Draw(const std::vector<UiDrawCommand>& commands, glm::ivec2 windowSize,
                    glm::ivec2 drawableSize, GlResources& resources)
{
    m_Vertices.clear();
    m_Batches.clear();
    for (const UiDrawCommand& command : commands)
    {
        const size_t first = m_Vertices.size();
        UiGeometry::Append(command, m_Vertices);
        const size_t count = m_Vertices.size() - first;
        // A command without vertices is dropped before batching, so it does not split a run of
        // equal neighbours.
        if (count == 0)
        {
            continue;
        }
        // Batches hold a plain pointer, which is enough because the commands outlive this call.
        // Null is a value like any other here, so neighbours without a picture merge too.
        Texture* texture = command.texture.get();
        if (!m_Batches.empty() && m_Batches.back().texture == texture &&
            m_Batches.back().clip == command.clip)
        {
            m_Batches.back().count += count;
        }
        else
        {
            // With 6 vertices per command, pictures A, A, B, A under one clip give the batches (0,
            // 12), (12, 6) and (18, 6). The last A is not joined to the first, which would change
            // what covers what.
            m_Batches.push_back(Batch{texture, command.clip, first, count});
        }
    }
    if (m_Batches.empty())
    {
        return;
    }
    m_Program->Use();
    glUniform2f(m_Screen, static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage does not drop: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_Sampler);
    glBindVertexArray(m_Array);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(UiVertex)),
                 m_Vertices.data(), GL_STREAM_DRAW);
    for (const Batch& batch : m_Batches)
    {
        glBindTexture(GL_TEXTURE_2D, batch.texture != nullptr ? resources.TextureName(*batch.texture)
                                                              : resources.WhiteTexture());
        Scissor(batch.clip, windowSize, drawableSize);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    // A scissor left on would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
}

// A clip holds x, y, width and height. For an 800 x 600 window on a 1600 x 1200 drawable the scale
// is 2, so clip (100, 50, 200, 100) spans (200, 100) to (600, 300) and becomes a scissor at (200,
// 900) of 400 x 200. Clamping trims what hangs over the edge; a clip wholly outside shrinks to
// zero size and hides its batch.
void GlUiPass::Scissor(const glm::vec4& clip, glm::ivec2 windowSize, glm::ivec2 drawableSize) const
{
    // Clips are window pixels from the top-left; GL wants drawable pixels from the bottom-left.
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 limit(drawableSize);
    const glm::vec2 low = glm::clamp(glm::vec2(clip.x, clip.y) * scale, glm::vec2(0.0f), limit);
    const glm::vec2 high =
        glm::clamp(glm::vec2(clip.x + clip.z, clip.y + clip.w) * scale, glm::vec2(0.0f), limit);
    // A clip over the whole drawable cuts nothing. The test must still be switched off, as the
    // batch before may have left it on.
    if (low == glm::vec2(0.0f) && high == limit)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(low.x)), static_cast<GLint>(std::lround(limit.y - high.y)),
              static_cast<GLsizei>(std::lround(high.x - low.x)),
              static_cast<GLsizei>(std::lround(high.y - low.y)));
}

} // namespace engine
