#pragma once
// The on-screen swipe hint of the in-run tutorial: a hand that swipes and three arrows lit one after the
// other. Both animations loop in real time, so they keep moving while the world is frozen. The unrotated
// hint shows an upward swipe; SetRotationByDirection turns it to the move asked for.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/track/catalogue/Direction.h"

#include <array>

class TutorialUI : public engine::Component
{
public:
    static constexpr glm::vec4 alpha{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float inOutHandTime = 0.2f;
    static constexpr float handDistance = 200.0f;
    static constexpr float handDistanceTime = 1.4f;
    static constexpr float inOutArrowsTime = 0.4f;

    std::array<engine::Ref<engine::Image>, 3> arrows;
    engine::Ref<engine::Image> hand;
    engine::Sequence handSequence;
    engine::Sequence arrowsSequence;

    static constexpr int k_SortOrder = 500; // above the run's screens, below the transition screen

    // Builds the hint under `parent`: a canvas, the container over the lower half of the screen, the panel
    // with this component, the three arrows and the hand, with pictures of their own.
    static TutorialUI& CreateHint(engine::Transform& parent);

    // Turns the panel and the hand about the screen's axis (world angles); Up and None leave them as they
    // are.
    void SetRotationByDirection(Direction direction);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence MakeHandSequence(engine::Image& handImage);
    engine::Sequence MakeArrowsSequence();
    static engine::Tween ColorTo(engine::Image& image, const glm::vec4& color, float duration);
};
