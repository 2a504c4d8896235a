#pragma once
// Fixture for the tween tests: frames of exactly a quarter second, so clocks add up without rounding.
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace tween_tests
{

class TweenTest : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 0.25f;

    void Frames(int count) { Step(count, k_Frame); }

    // A float tween over `duration` with a linear ease, so positions are easy to read.
    engine::Tween Linear(float& value, float end, float duration)
    {
        return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                                         duration)
            .SetEase(engine::Ease::Linear);
    }

    std::vector<std::string> events;
};

} // namespace tween_tests
