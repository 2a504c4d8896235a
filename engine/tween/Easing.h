#pragma once
// Easing curves: map a tween's linear progress (0 to 1) to the progress of its value. Every curve answers
// exactly 0 at 0 and exactly 1 at 1; back and elastic curves leave [0, 1] in between.
namespace engine
{

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing
{
public:
    static constexpr Ease k_Default = Ease::OutQuad;
    // Overshoot of the back curves and period of the elastic ones, as a fraction of the duration.
    static constexpr float k_BackOvershoot = 1.70158f;
    static constexpr float k_ElasticPeriod = 0.3f;

    static float Evaluate(Ease ease, float t);
};

} // namespace engine
