/*
 * Turns the image's settings into at most one draw command per Draw call. Draw runs the context's
 * rectangle through Fit, hands the result to MakeQuad, then adds the sprite's texture and uv and,
 * for a filled image, the fill values from the two helper functions. The setters here only store
 * state, except SetNativeSize, which resizes the RectTransform.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine
{
namespace
{
UiFillMethod ToDrawFill(FillMethod method)
{
    switch (method)
    {
    case FillMethod::Horizontal:
        return UiFillMethod::Horizontal;
    case FillMethod::Vertical:
        return UiFillMethod::Vertical;
    case FillMethod::Radial360:
        return UiFillMethod::Radial360;
    }
    return UiFillMethod::None;
}

// An origin of the other axis counts as the low end: Vertical with Left does not fill from the
// end, just like Vertical with Bottom.
bool FillsFromEnd(FillMethod method, FillOrigin origin, bool clockwise)
{
    switch (method)
    {
    case FillMethod::Horizontal:
        return origin == FillOrigin::Right;
    case FillMethod::Vertical:
        return origin == FillOrigin::Top;
    case FillMethod::Radial360:
        return !clockwise;
    }
    return false;
}
} // namespace

void Image::SetFillAmount(float amount)
{
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize()
{
    if (RectTransform* rect = rectTransform(); rect != nullptr && m_Sprite)
    {
        rect->SetSizeDelta(m_Sprite.pixelSize());
    }
}

UiRect Image::Fit(UiRect area) const
{
    const RectTransform* rect = rectTransform();
    const glm::vec2 spriteSize = m_Sprite.pixelSize();
    // The size checks also keep the ratio divisions below away from zero.
    if (!m_PreserveAspect || rect == nullptr || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f ||
        area.size.y <= 0.0f)
    {
        return area;
    }
    // Shrink one side to the sprite's proportions, keeping the pivot's place inside the rectangle.
    const glm::vec2 pivot = rect->pivot();
    const float spriteRatio = spriteSize.x / spriteSize.y;
    if (spriteRatio > area.size.x / area.size.y)
    {
        const float height = area.size.x / spriteRatio;
        area.min.y += (area.size.y - height) * pivot.y;
        area.size.y = height;
    }
    else
    {
        // Example: a 64x64 sprite in a 200x100 area has ratio 1 against 2, so the width becomes
        // 100 and, with pivot.x 0.5, min.x moves right by 50.
        const float width = area.size.y * spriteRatio;
        area.min.x += (area.size.x - width) * pivot.x;
        area.size.x = width;
    }
    return area;
}

void Image::Draw(UiDrawList& list, const UiDrawContext& context)
{
    UiDrawCommand command;
    if (!MakeQuad(Fit(context.rect), context, command))
    {
        return;
    }
    command.texture = m_Sprite.texture;
    command.uv = m_Sprite.uv;
    if (m_Type == ImageType::Filled)
    {
        // An empty fill adds no command at all.
        if (m_FillAmount <= 0.0f)
        {
            return;
        }
        command.fillMethod = ToDrawFill(m_FillMethod);
        command.fillAmount = m_FillAmount;
        command.fillFromEnd = FillsFromEnd(m_FillMethod, m_FillOrigin, m_FillClockwise);
    }
    list.Add(command);
}

} // namespace engine
