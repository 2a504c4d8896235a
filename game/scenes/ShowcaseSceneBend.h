#pragma once
// Swings the showcase's world slowly through the game's range of bends, sideways and upwards, so the curve
// of the road is plain to see; or holds it at pinned values (reproducible pictures).
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <optional>

class ShowcaseSceneBend : public engine::Component
{
public:
    static constexpr float k_SidewaysPeriod = 14.0f; // seconds of game time for one swing left and right
    static constexpr float k_UpwardsPeriod = 9.0f;

    // x sideways ("_CurveStrengthX"), y upwards ("_CurveStrength"); unset, the bend swings.
    std::optional<glm::vec2> pinned;

    // The bend at a moment of game time.
    static glm::vec2 SwingAt(double time);

protected:
    void Update() override;
};
