#pragma once
// A coloured rectangle, or a sprite tinted by the colour. A filled image shows only the part given
// by fillAmount (from one side, or swept around its centre); preserveAspect fits the sprite inside
// the rectangle without stretching it.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine
{

enum class ImageType
{
    Simple,
    Filled,
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Where a fill starts: horizontal fills use Left/Right, vertical fills Bottom/Top. A radial fill always
// starts at the top (12 o'clock) and only chooses its direction (fillClockwise).
enum class FillOrigin
{
    Left,
    Right,
    Bottom,
    Top,
};

class Image : public Graphic
{
public:
    const Sprite& sprite() const { return m_Sprite; }
    void SetSprite(Sprite sprite) { m_Sprite = std::move(sprite); }
    ImageType type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    FillOrigin fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    // Radial fills sweep clockwise unless this is false.
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

    // Sizes the rectangle to the sprite's pixel size (one canvas unit per pixel).
    void SetNativeSize();

    void Draw(UiDrawList& list, const UiDrawContext& context) override;

private:
    // The drawn area in local units: the rectangle, or the sprite's fitted part of it.
    UiRect Fit(UiRect area) const;

    Sprite m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    FillOrigin m_FillOrigin = FillOrigin::Left;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

} // namespace engine
