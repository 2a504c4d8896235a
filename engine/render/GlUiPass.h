#pragma once
// Draws the user interface's quads over the frame, in window pixels, with their clip rectangles.
// Consecutive commands with the same picture and clip go out as one draw.
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/UiGeometry.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine
{

class GlUiPass
{
public:
    // Null when the program does not build (the reason is logged).
    static std::unique_ptr<GlUiPass> Create();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(const std::vector<UiDrawCommand>& commands, glm::ivec2 windowSize, glm::ivec2 drawableSize,
              GlResources& resources);

private:
    struct Batch
    {
        Texture* texture;
        glm::vec4 clip;
        size_t first;
        size_t count;
    };

    explicit GlUiPass(std::unique_ptr<GlProgram> program);
    void Scissor(const glm::vec4& clip, glm::ivec2 windowSize, glm::ivec2 drawableSize) const;

    std::unique_ptr<GlProgram> m_Program;
    GLint m_Screen = -1;
    GLuint m_Array = 0;
    GLuint m_Buffer = 0;
    GLuint m_Sampler = 0;
    std::vector<UiVertex> m_Vertices;
    std::vector<Batch> m_Batches;
};

} // namespace engine
