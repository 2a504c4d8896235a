#pragma once
// Turns UI draw commands into triangles in window pixels (origin top-left, y down), applying the
// fill method, the fill amount and the rotation. Texture coordinate v = 0 is the picture's top row.
// Radial fills start at the top (12 o'clock) and run clockwise, or counter-clockwise from the end.
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine
{

struct UiVertex
{
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

class UiGeometry
{
public:
    // Appends the command's triangles (three vertices each); nothing for an empty fill or size.
    static void Append(const UiDrawCommand& command, std::vector<UiVertex>& out);
};

} // namespace engine
