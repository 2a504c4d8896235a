/*
 * Fits a root canvas to the window. ApplyScreen derives a scale from the window and reference
 * sizes, gives the rectangle the window size divided by that scale, and scales the transform so
 * that it covers the window again. OnDisable lets go of the driven size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Canvas::SetReferenceResolution(const glm::vec2& resolution)
{
    // Both sides are divisors inside a logarithm in scaleFactor, so zero or less would give no
    // usable scale.
    if (resolution.x <= 0.0f || resolution.y <= 0.0f)
    {
        Log::Error("Canvas '" + name() + "': the reference resolution must be positive");
        return;
    }
    m_ReferenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    m_MatchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const
{
    const glm::vec2 screen = UiSystem::screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
    {
        return 1.0f;
    }
    const float widthLog = std::log2(screen.x / m_ReferenceResolution.x);
    const float heightLog = std::log2(screen.y / m_ReferenceResolution.y);
    // A 2160 x 1920 window with the default reference and match 0.5 has logs 1 and 0: the blend
    // gives 1.41, the fit 1, and 1 is returned.
    const float matched = std::exp2(widthLog + (heightLog - widthLog) * m_MatchWidthOrHeight);
    // Layouts are made for the reference rectangle: on a window of another shape (a landscape window for a
    // portrait layout) the blend would make it larger than the window and its parts would overlap.
    const float fitInside = std::exp2(std::min(widthLog, heightLog));
    return std::min(matched, fitInside);
}

glm::vec2 Canvas::size() const
{
    return UiSystem::screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const
{
    const GameObject* parent = gameObject().parentObject();
    // Starting at the parent keeps the search from finding this canvas itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

RectTransform& Canvas::rectTransform() const
{
    return RectTransform::Require(gameObject());
}

void Canvas::ApplyScreen()
{
    if (!isRootCanvas())
    {
        // A canvas moved under another one drops the size it was given as a root.
        rectTransform().SetDrivenSize(nullptr);
        return;
    }
    const float scale = scaleFactor();
    const glm::vec2 canvasSize = UiSystem::screenSize() / scale;
    RectTransform& rect = rectTransform();
    rect.SetDrivenSize(&canvasSize);
    // The transform sits at the pivot, so a pivot off the centre shifts it: in an 800 x 600
    // window, pivot (0, 0) gives an offset of (-400, -300) and the position (0, 0).
    const glm::vec2 pivotOffset = (rect.pivot() - glm::vec2(0.5f)) * UiSystem::screenSize();
    const glm::vec3 position(UiSystem::screenSize() * 0.5f + pivotOffset, 0.0f);
    if (transform().position() != position)
    {
        transform().SetPosition(position);
    }
    if (transform().localScale() != glm::vec3(scale, scale, 1.0f))
    {
        transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void Canvas::ForceUpdateCanvases()
{
    UiSystem::Get().UpdateLayout();
}

void Canvas::Awake()
{
    RectTransform::Require(gameObject());
}

void Canvas::OnEnable()
{
    // Placed first: registering prepares the texts inside the canvas's rectangle.
    ApplyScreen();
    UiSystem::Get().RegisterCanvas(*this);
}

void Canvas::OnDisable()
{
    UiSystem::Get().UnregisterCanvas(*this);
    if (auto* rect = GetComponent<RectTransform>())
    {
        rect->SetDrivenSize(nullptr);
    }
}

} // namespace engine
