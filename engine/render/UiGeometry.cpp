#include "engine/render/UiGeometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{
namespace
{
// Places points given as fractions of the command's rectangle: texture coordinates, rotation.
class Placer
{
public:
    explicit Placer(const UiDrawCommand& command) : m_Command(command)
    {
        const float radians = glm::radians(command.rotationDegrees);
        m_Cos = std::cos(radians);
        m_Sin = std::sin(radians);
        m_Pivot = command.position + command.pivot * command.size;
    }

    UiVertex At(const glm::vec2& fraction) const
    {
        const glm::vec2 point = m_Command.position + fraction * m_Command.size - m_Pivot;
        // Clockwise on screen, where y points down.
        const glm::vec2 turned(point.x * m_Cos - point.y * m_Sin, point.x * m_Sin + point.y * m_Cos);
        const glm::vec4& uv = m_Command.uv;
        return UiVertex{m_Pivot + turned,
                        glm::vec2(glm::mix(uv.x, uv.z, fraction.x), glm::mix(uv.y, uv.w, fraction.y)),
                        m_Command.color};
    }

private:
    const UiDrawCommand& m_Command;
    float m_Cos;
    float m_Sin;
    glm::vec2 m_Pivot{0.0f};
};

void AddRectangle(const Placer& placer, const glm::vec2& from, const glm::vec2& to,
                  std::vector<UiVertex>& out)
{
    const UiVertex a = placer.At(from);
    const UiVertex b = placer.At(glm::vec2(to.x, from.y));
    const UiVertex c = placer.At(to);
    const UiVertex d = placer.At(glm::vec2(from.x, to.y));
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre, `angle` radians clockwise from straight up, leaves the unit square of
// fractions of the rectangle. Angles are measured on that square, so the corners are at 45 degrees.
glm::vec2 EdgePoint(float angle, bool counterClockwise)
{
    const glm::vec2 direction((counterClockwise ? -1.0f : 1.0f) * std::sin(angle), -std::cos(angle));
    return glm::vec2(0.5f) + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

void AddRadial(const Placer& placer, float amount, bool counterClockwise, std::vector<UiVertex>& out)
{
    const float end = amount * glm::two_pi<float>();
    // Between these angles the edge point stays on one side of the square, so one triangle each is
    // exact.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = 0.0f;
    for (const float corner : {0.25f, 0.75f, 1.25f, 1.75f})
    {
        const float angle = corner * glm::pi<float>();
        if (angle < end)
        {
            angles[count++] = angle;
        }
    }
    angles[count++] = end;
    const UiVertex centre = placer.At(glm::vec2(0.5f));
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const UiVertex a = placer.At(EdgePoint(angles[i], counterClockwise));
        const UiVertex b = placer.At(EdgePoint(angles[i + 1], counterClockwise));
        out.insert(out.end(), {centre, a, b});
    }
}
} // namespace

void UiGeometry::Append(const UiDrawCommand& command, std::vector<UiVertex>& out)
{
    const float amount =
        command.fillMethod == UiFillMethod::None ? 1.0f : std::clamp(command.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f || command.size.x <= 0.0f || command.size.y <= 0.0f)
    {
        return;
    }
    const Placer placer(command);
    switch (command.fillMethod)
    {
    case UiFillMethod::None:
        AddRectangle(placer, glm::vec2(0.0f), glm::vec2(1.0f), out);
        return;
    case UiFillMethod::Horizontal:
        command.fillFromEnd ? AddRectangle(placer, glm::vec2(1.0f - amount, 0.0f), glm::vec2(1.0f), out)
                            : AddRectangle(placer, glm::vec2(0.0f), glm::vec2(amount, 1.0f), out);
        return;
    case UiFillMethod::Vertical:
        // Bottom to top, or top to bottom from the end.
        command.fillFromEnd ? AddRectangle(placer, glm::vec2(0.0f), glm::vec2(1.0f, amount), out)
                            : AddRectangle(placer, glm::vec2(0.0f, 1.0f - amount), glm::vec2(1.0f), out);
        return;
    case UiFillMethod::Radial360:
        AddRadial(placer, amount, command.fillFromEnd, out);
        return;
    }
}

} // namespace engine
