/*
 * Gives graphics their shared geometry: a pointer test in local space, and a draw quad derived
 * from the world matrix. World coordinates run y-up and draw commands y-down from the top, so
 * MakeQuad flips y through the screen height.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine
{

RectTransform* Graphic::rectTransform() const
{
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(const glm::vec2& screenPoint, const UiDrawContext& context) const
{
    if (context.rect.size.x <= 0.0f || context.rect.size.y <= 0.0f)
    {
        return false;
    }
    // The point goes into local space, so rotation and scale need no handling in the rectangle
    // test.
    const glm::vec2 local(transform().worldToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f));
    return context.rect.Contains(local);
}

// A derived class that overrides Awake must call this one to keep the RectTransform requirement.
void Graphic::Awake()
{
    RectTransform::Require(gameObject());
}

bool Graphic::MakeQuad(const UiRect& area, const UiDrawContext& context, UiDrawCommand& command) const
{
    if (area.size.x <= 0.0f || area.size.y <= 0.0f)
    {
        return false;
    }
    const glm::mat4& world = transform().localToWorldMatrix();
    const glm::vec2 origin(world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // With w = 0 the translation drops out, leaving axes whose lengths are the scale.
    const glm::vec2 xAxis(world * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec2 yAxis(world * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    const glm::vec2 size = area.size * glm::vec2(glm::length(xAxis), glm::length(yAxis));
    if (size.x <= 0.0f || size.y <= 0.0f)
    {
        return false;
    }
    // The element's pivot (its local origin) is the rotation centre, as a fraction of the drawn area
    // measured from the area's top-left corner.
    const glm::vec2 pivot(-area.min.x / area.size.x, 1.0f + area.min.y / area.size.y);
    const glm::vec2 pivotOnScreen(origin.x, context.screenHeight - origin.y);
    // Top-left corner before rotation. Area min (-25, -10), size (100, 40), pivot (0.25, 0.75): at
    // scale 1, with the origin at (200, 200) on a 600-high screen, it is (175, 370).
    command.position = pivotOnScreen - pivot * size;
    command.size = size;
    command.pivot = pivot;
    // Counter-clockwise in y-up coordinates is clockwise-negative on screen.
    command.rotationDegrees = -glm::degrees(std::atan2(xAxis.y, xAxis.x));
    command.color = drawnColor();
    command.clip = context.clip;
    return true;
}

} // namespace engine
