/*
 * Builds and animates a swipe hint whose pictures are drawn in code from distance functions.
 * CreateHint puts the objects together while the panel is switched off; switching it on then lets
 * OnEnable find the images wired and start the loops. OnEnable resets the images and makes both
 * sequences afresh, and OnDisable kills them, so the hint can be hidden and shown again. The
 * arrows and the hand are children of the panel, so turning the panel also turns the line they lie
 * and move along.
 */
#include "game/ui/TutorialUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr glm::vec4 k_White{1.0f};
constexpr float k_ArrowSpacing = 150.0f;
// Shown larger than the pictures' pixels, so small hands see them well on a phone.
constexpr float k_PictureScale = 1.6f;

// Distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    // Projects p onto the line and clamps to the segment's ends. For a = (0, 0), b = (10, 0), p =
    // (13, 4), t is 1.3, clamped to 1, and the distance to b is 5. The ends must differ, or this
    // divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// A picture of a shape given by its signed distance in pixels (negative inside), filled and outlined, with
// soft edges. Pixel (0, 0) is the picture's bottom-left.
std::shared_ptr<engine::Texture> Picture(int width, int height,
                                         const std::function<float(glm::vec2)>& distance, glm::vec3 fill,
                                         glm::vec3 outline, float outlineWidth)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Samples the pixel's centre and flips the rows, since the shape's y points up while
            // the top row is stored first: at height 96, row 0 samples y = 95.5 and row 95 samples
            // 0.5.
            const float d =
                distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - y) + 0.5f));
            // The edge is softened over one pixel: d = -0.5 is fully covered, 0 half and 0.5 not
            // at all.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same ramp moved inwards by the outline's width. With a width of 4, d = -2 gives
            // 0, pure outline; -4 gives an even mix; -5 gives pure fill.
            const float inner = std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f);
            const glm::vec3 color = glm::mix(outline, fill, inner);
            uint8_t* pixel = &pixels[static_cast<size_t>((y * width + x) * 4)];
            pixel[0] = static_cast<uint8_t>(std::lround(color.r * 255.0f));
            pixel[1] = static_cast<uint8_t>(std::lround(color.g * 255.0f));
            pixel[2] = static_cast<uint8_t>(std::lround(color.b * 255.0f));
            // Coverage goes into alpha alone; the colour is not multiplied by it. Half coverage,
            // 127.5, is rounded to 128.
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return std::make_shared<engine::Texture>(width, height, std::move(pixels));
}

// A thick chevron pointing up: the unrotated hint asks for an upward swipe.
std::shared_ptr<engine::Texture> ArrowPicture()
{
    return Picture(
        128, 96,
        [](glm::vec2 p)
        {
            // The smaller distance joins the two strokes into one shape that meets at (64, 74).
            const float stroke =
                std::min(SegmentDistance(p, {18, 22}, {64, 74}), SegmentDistance(p, {64, 74}, {110, 22}));
            // Gives the strokes a half-width of 14 with round ends. The shape then spans x 4 to
            // 124 and y 8 to 88, inside the 128 by 96 picture; a wider stroke or moved points
            // could be cut off at the border.
            return stroke - 14.0f;
        },
        glm::vec3(1.0f, 0.85f, 0.24f), glm::vec3(0.35f, 0.2f, 0.05f), 4.0f);
}

// A fingertip pressed on the screen with a ring around it. It looks the same however the hint turns it.
std::shared_ptr<engine::Texture> HandPicture()
{
    return Picture(
        128, 128,
        [](glm::vec2 p)
        {
            const float radius = glm::length(p - glm::vec2(64.0f));
            // The tip is a disc of radius 30 and the ring runs from radius 47 to 57, which leaves
            // a gap between them and a margin of 7 pixels to the picture's edge.
            const float tip = radius - 30.0f;
            const float ring = std::abs(radius - 52.0f) - 5.0f;
            return std::min(tip, ring);
        },
        glm::vec3(1.0f, 0.88f, 0.74f), glm::vec3(0.3f, 0.2f, 0.15f), 4.0f);
}

engine::Image& AddImage(const std::string& name, engine::Transform& parent,
                        const std::shared_ptr<engine::Texture>& picture, glm::vec2 position)
{
    engine::RectTransform* rect = engine::RectTransform::Create(name, &parent);
    rect->SetAnchoredPosition(position);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite{picture});
    rect->SetSizeDelta(glm::vec2(picture->width(), picture->height()) * k_PictureScale);
    // The hint is drawn above the run's screens, so its pictures must not become pointer targets
    // in front of them.
    image->SetRaycastTarget(false);
    return *image;
}

void SetScreenAngle(engine::Transform& transform, float degrees)
{
    transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}
} // namespace

TutorialUI& TutorialUI::CreateHint(engine::Transform& parent)
{
    engine::RectTransform* canvas = engine::RectTransform::Create("TutorialHint", &parent);
    canvas->gameObject().AddComponent<engine::Canvas>()->SetSortOrder(k_SortOrder);
    engine::RectTransform* container = engine::RectTransform::Create("Container", &canvas->transform());
    container->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f, 0.5f));
    // A zero delta adds nothing to the anchored area, so the container keeps exactly the size its
    // anchors span.
    container->SetSizeDelta(glm::vec2(0.0f));
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", &container->transform());
    panel->SetSizeDelta(glm::vec2(3.0f * k_ArrowSpacing, 3.0f * k_ArrowSpacing));
    // Shown once wired, so a hint built in a running scene starts animating with its pictures.
    panel->gameObject().SetActive(false);
    auto* hint = panel->gameObject().AddComponent<TutorialUI>();
    const std::shared_ptr<engine::Texture> arrowPicture = ArrowPicture();
    for (size_t i = 0; i < hint->arrows.size(); ++i)
    {
        // Arrows 0, 1 and 2 sit at y = -150, 0 and 150. MakeArrowsSequence lights them in index
        // order, so the light travels upwards, the way an unrotated hint points.
        const float y = (static_cast<float>(i) - 1.0f) * k_ArrowSpacing;
        hint->arrows[i] =
            &AddImage("Arrow" + std::to_string(i), panel->transform(), arrowPicture, glm::vec2(0.0f, y));
    }
    hint->hand = &AddImage("Hand", panel->transform(), HandPicture(), glm::vec2(0.0f));
    panel->gameObject().SetActive(true);
    return *hint;
}

void TutorialUI::SetRotationByDirection(Direction direction)
{
    float panelAngle = 0.0f;
    float handAngle = 0.0f;
    switch (direction)
    {
    case Direction::Left:
        panelAngle = 90.0f;
        handAngle = -90.0f;
        break;
    case Direction::Right:
        panelAngle = -90.0f;
        handAngle = 90.0f;
        break;
    case Direction::Down:
        panelAngle = 180.0f;
        handAngle = 180.0f;
        break;
    case Direction::Up:
    case Direction::None:
        return;
    }
    // The panel is turned first: these are world angles and the hand is its child, so turning the
    // panel afterwards would carry the hand off its own angle. The hand's path follows the panel,
    // because its local position is measured in the panel's space.
    SetScreenAngle(transform(), panelAngle);
    if (hand)
    {
        SetScreenAngle(hand->transform(), handAngle);
    }
}

void TutorialUI::OnEnable()
{
    for (const engine::Ref<engine::Image>& arrow : arrows)
    {
        if (engine::Image* image = arrow.Get())
        {
            image->SetColor(alpha);
        }
    }
    if (engine::Image* image = hand.Get())
    {
        image->SetColor(alpha);
        // Starts from nothing, as the sequence opens by growing the hand and fading it in. It also
        // clears whatever scale a killed loop left behind.
        image->transform().SetLocalScale(glm::vec3(0.0f));
        handSequence = MakeHandSequence(*image);
    }
    // MakeArrowsSequence dereferences all three without a test, so one missing arrow means no
    // arrow animation at all.
    if (arrows[0] && arrows[1] && arrows[2])
    {
        arrowsSequence = MakeArrowsSequence();
    }
}

void TutorialUI::OnDisable()
{
    handSequence.Kill();
    arrowsSequence.Kill();
}

engine::Sequence TutorialUI::MakeHandSequence(engine::Image& handImage)
{
    engine::Transform& handTransform = handImage.transform();
    // The panel's own local height is the middle of the hand's travel: at 0 the hand swipes to 200
    // and is taken back to -200, at 100 to 300 and -100. The way back comes after the hand has
    // shrunk and faded, so it is not seen. A round lasts 0.2 + 1.4 + 0.2 + 0.2 = 2 seconds.
    const float panelHeight = transform().localPosition().y;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::TransformTweens::ScaleLocal(handTransform, 1.0f, inOutHandTime))
        .Join(ColorTo(handImage, k_White, inOutHandTime))
        .Append(
            engine::TransformTweens::MoveLocalY(handTransform, panelHeight + handDistance, handDistanceTime))
        .Append(engine::TransformTweens::ScaleLocal(handTransform, 0.0f, inOutHandTime))
        .Join(ColorTo(handImage, alpha, inOutHandTime))
        .Append(engine::TransformTweens::MoveLocalY(handTransform, panelHeight - handDistance, inOutHandTime))
        .SetLoops(-1)
        .SetRealTime()
        .SetTarget(*this);
    return sequence;
}

engine::Sequence TutorialUI::MakeArrowsSequence()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Five steps of 0.4 seconds: arrow 0 lights, then 1, then 2 while 0 fades, then 1 fades, then
    // 2. That makes 2 seconds, the same as the hand's round, so a change to one set of times puts
    // the two loops out of step.
    sequence.Append(ColorTo(*arrows[0], k_White, inOutArrowsTime))
        .Append(ColorTo(*arrows[1], k_White, inOutArrowsTime))
        .Append(ColorTo(*arrows[2], k_White, inOutArrowsTime))
        .Join(ColorTo(*arrows[0], alpha, inOutArrowsTime))
        .Append(ColorTo(*arrows[1], alpha, inOutArrowsTime))
        .Append(ColorTo(*arrows[2], alpha, inOutArrowsTime))
        .SetLoops(-1)
        .SetRealTime()
        .SetTarget(*this);
    return sequence;
}

engine::Tween TutorialUI::ColorTo(engine::Image& image, const glm::vec4& color, float duration)
{
    // The lambdas run long after this call has returned, so they hold the image's address by
    // value. The image has to outlive the tween, which is why it is also set as the target.
    engine::Image* target = &image;
    return engine::Tweens::To<glm::vec4>([target] { return target->color(); },
                                         [target](glm::vec4 value) { target->SetColor(value); }, color,
                                         duration)
        .SetTarget(image);
}
