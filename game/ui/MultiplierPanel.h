#pragma once
// The score multiplier ("X" and the number) in a colour, pulsing when asked, and the player's best score.
// A steady call returns the text to its size and stops the pulse; the pulse is made once and reused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

class MultiplierPanel : public engine::Component
{
public:
    static constexpr glm::vec4 red{246 / 255.0f, 69 / 255.0f, 21 / 255.0f, 1.0f};
    static constexpr glm::vec4 yellow{255 / 255.0f, 214 / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 toScale{1.2f, 1.2f, 1.2f};
    static constexpr float colorTime = 0.2f;
    static constexpr float scaleTime = 2.0f;
    static constexpr float scaleToNormalTime = 0.2f;

    // Scene values; the best score's text is optional (the garage shows none).
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Text> bestScoreText;

    void ChangeMultiplierText(int multiplier, const glm::vec4& color, bool isAnimated);

    bool isPulsing() const { return m_Pulse.isPlaying(); }

protected:
    // Every time the panel shows, the best score is the record's (the hub shows again after each run).
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Tween m_ColorTween;
    engine::Sequence m_Pulse;
};
