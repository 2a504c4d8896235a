/*
 * Turns the safe area into anchor fractions at Start, then compares screen size and area every
 * frame and refits only on a difference.
 */
#include "game/ui/ScreenContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace
{
bool Same(const engine::ScreenRect& a, const engine::ScreenRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

void ScreenContainer::Start()
{
    Fit();
}

void ScreenContainer::Update()
{
    const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
    if (screen != m_FittedScreen || !Same(engine::Screen::safeArea(), m_FittedArea))
    {
        Fit();
    }
}

void ScreenContainer::Fit()
{
    // Remembered before the size check, so a screen of zero size is not retried every frame; the
    // next change of size triggers a new fit.
    m_FittedArea = engine::Screen::safeArea();
    m_FittedScreen = {engine::Screen::width(), engine::Screen::height()};
    if (m_FittedScreen.x <= 0 || m_FittedScreen.y <= 0)
    {
        return;
    }
    const glm::vec2 size(m_FittedScreen);
    const engine::ScreenRect& area = m_FittedArea;
    engine::RectTransform& rect = engine::RectTransform::Require(gameObject());
    // On a screen 2000 wide, an area from x 100 with width 1800 gives anchors 0.05 and 0.95.
    rect.SetAnchors(glm::vec2(area.x, area.y) / size,
                    glm::vec2(area.x + area.width, area.y + area.height) / size);
}
