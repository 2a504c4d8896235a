/*
 * Each frame writes a single bend, pinned or computed from game time, into two global shader
 * floats. The swing keeps no state between frames, so the same time gives the same bend.
 */
#include "game/scenes/ShowcaseSceneBend.h"

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "game/track/run/WorldCurver.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

glm::vec2 ShowcaseSceneBend::SwingAt(double time)
{
    const double turn = 2.0 * glm::pi<double>();
    // Starts fully bent to one side, so the curve shows from the first frame.
    const double sideways = WorldCurver::MAX_STRENGTH_X * std::cos(turn * time / k_SidewaysPeriod);
    // Middle and reach turn a sine of -1 to 1 into exactly the minimum-to-maximum range. At 0 s
    // the upward bend is at its middle, at 2.25 s, a quarter of its period, at the maximum.
    const double upwardsMiddle = 0.5 * (WorldCurver::MIN_STRENGHT_Y + WorldCurver::MAX_STRENGTH_Y);
    const double upwardsReach = 0.5 * (WorldCurver::MAX_STRENGTH_Y - WorldCurver::MIN_STRENGHT_Y);
    const double upwards = upwardsMiddle + upwardsReach * std::sin(turn * time / k_UpwardsPeriod);
    return {static_cast<float>(sideways), static_cast<float>(upwards)};
}

void ShowcaseSceneBend::Update()
{
    const glm::vec2 bend = pinned.value_or(SwingAt(engine::Time::time()));
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrengthX, bend.x);
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrength, bend.y);
}
