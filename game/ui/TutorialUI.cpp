#include "game/ui/TutorialUI.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace
{
constexpr glm::vec4 k_White{1.0f};

void SetScreenAngle(engine::Transform& transform, float degrees)
{
    transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}
} // namespace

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
        if (arrow)
        {
            arrow->SetColor(alpha);
        }
    }
    if (hand)
    {
        hand->SetColor(alpha);
        hand->transform().SetLocalScale(glm::vec3(0.0f));
        handSequence = MakeHandSequence();
    }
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

engine::Sequence TutorialUI::MakeHandSequence()
{
    engine::Transform& handTransform = hand->transform();
    const float panelHeight = transform().localPosition().y;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::TransformTweens::ScaleLocal(handTransform, 1.0f, inOutHandTime))
        .Join(ColorTo(*hand, k_White, inOutHandTime))
        .Append(engine::TransformTweens::MoveLocalY(handTransform, panelHeight + handDistance, handDistanceTime))
        .Append(engine::TransformTweens::ScaleLocal(handTransform, 0.0f, inOutHandTime))
        .Join(ColorTo(*hand, alpha, inOutHandTime))
        .Append(engine::TransformTweens::MoveLocalY(handTransform, panelHeight - handDistance, inOutHandTime))
        .SetLoops(-1)
        .SetRealTime()
        .SetTarget(*this);
    return sequence;
}

engine::Sequence TutorialUI::MakeArrowsSequence()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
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
    engine::Image* target = &image;
    return engine::Tweens::To<glm::vec4>([target] { return target->color(); },
                                         [target](glm::vec4 value) { target->SetColor(value); }, color, duration)
        .SetTarget(image);
}
