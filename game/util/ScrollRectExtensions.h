#pragma once
// Static helpers over scroll views.
#include <glm/glm.hpp>

namespace engine
{
class RectTransform;
class ScrollRect;
} // namespace engine

class ScrollRectExtensions
{
public:
    // The local position for the scroll view's content that brings `child` (an element of the content)
    // into view; the layout is brought up to date first.
    static glm::vec2 GetSnapToPositionToBringChildIntoView(const engine::ScrollRect& scrollRect,
                                                           const engine::RectTransform& child);
};
