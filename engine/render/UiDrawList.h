#pragma once
// What the user interface draws this frame, in back-to-front order, in window pixels (origin top-left).
// The UI module fills it after LateUpdate; the rendering backend draws it over the 3D frame and clears it.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine
{

enum class UiFillMethod
{
    None,
    Horizontal,
    Vertical,
    Radial360,
};

struct UiDrawCommand
{
    glm::vec2 position{0.0f};             // top-left corner before rotation, pixels
    glm::vec2 size{0.0f};                 // pixels
    glm::vec2 pivot{0.5f};                // rotation centre, fraction of size
    float rotationDegrees = 0.0f;         // clockwise on screen
    glm::vec4 color{1.0f};                // multiplies the texture
    std::shared_ptr<Texture> texture;     // null: a plain colour quad
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1
    UiFillMethod fillMethod = UiFillMethod::None;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;               // right-to-left, top-to-bottom, counter-clockwise
    glm::vec4 clip{0.0f, 0.0f, 1e9f, 1e9f}; // x, y, width, height: scissor in pixels
};

class UiDrawList
{
public:
    // Room for the commands of a busy screen and its pop-ups, so a frame that shows more of them than any
    // before takes nothing from the heap.
    static constexpr size_t k_Room = 512;

    UiDrawList() { m_Commands.reserve(k_Room); }
    static UiDrawList& Get();
    void Add(const UiDrawCommand& command) { m_Commands.push_back(command); }
    const std::vector<UiDrawCommand>& commands() const { return m_Commands; }
    void Clear() { m_Commands.clear(); }

private:
    std::vector<UiDrawCommand> m_Commands;
};

} // namespace engine
