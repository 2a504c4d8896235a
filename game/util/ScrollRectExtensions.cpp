/*
 * Computes where a scroll view's content should go to show a child, and leaves the moving to the
 * caller.
 */
#include "game/util/ScrollRectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

glm::vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(const engine::ScrollRect& scrollRect,
                                                                      const engine::RectTransform& child)
{
    // Without this the positions read below could date from before the latest layout change.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform* viewport = scrollRect.viewport();
    const glm::vec2 viewportLocal =
        viewport != nullptr ? glm::vec2(viewport->transform().localPosition()) : glm::vec2(0.0f);
    const glm::vec2 childLocal(child.transform().localPosition());
    // With the viewport at (0, -10) and the child at (0, -300), the content goes to (0, 310).
    return -(viewportLocal + childLocal);
}
