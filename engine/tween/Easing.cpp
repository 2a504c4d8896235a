/*
 * Turns a tween's linear progress into eased progress. Evaluate settles both ends itself, then
 * picks a formula by curve. Each curved family has one written form, and its other forms come from
 * flipping that one in time and value or from joining two half-size copies. Nothing is stored
 * between calls, so results depend on the arguments alone.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float k_Pi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second
// 0.25 + 0.75 = 1; this works because n is d squared, so the two must change together.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
    {
        return n * t * t;
    }
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t)
{
    // A quarter period of shift puts the sine at -1 when t is 0, so the curve starts at 1 - 1 = 0.
    const float shift = Easing::k_ElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * k_Pi) / Easing::k_ElasticPeriod) +
           1.0f;
}

// Below 0 until t = s / (s + 1), about 0.63, with its lowest point of about -0.1 near t = 0.42.
float InBack(float t)
{
    const float s = Easing::k_BackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

// Builds the in and in-out halves of a curve from its out form.
float InFromOut(float (*out)(float), float t)
{
    return 1.0f - out(1.0f - t);
}

float InOutFromOut(float (*out)(float), float t)
{
    // With OutQuad, t = 0.25 gives 0.5 * (1 - 0.75) = 0.125 and t = 0.75 gives 0.5 + 0.5 * 0.75 =
    // 0.875.
    return t < 0.5f ? 0.5f * InFromOut(out, 2.0f * t) : 0.5f + 0.5f * out(2.0f * t - 1.0f);
}

float OutQuad(float t)
{
    return t * (2.0f - t);
}
float OutCubic(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}
float OutSine(float t)
{
    return std::sin(t * k_Pi / 2.0f);
}
float OutBack(float t)
{
    // The flip undoes itself, so it also makes an out form from an in form.
    return InFromOut(InBack, t);
}
} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    // The ends bypass the formulas, which can miss them slightly: OutElastic at 1 would give about
    // 1.0005.
    if (t <= 0.0f)
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InFromOut(OutQuad, t);
    case Ease::OutQuad:
        return OutQuad(t);
    case Ease::InOutQuad:
        return InOutFromOut(OutQuad, t);
    case Ease::InCubic:
        return InFromOut(OutCubic, t);
    case Ease::OutCubic:
        return OutCubic(t);
    case Ease::InOutCubic:
        return InOutFromOut(OutCubic, t);
    case Ease::InSine:
        return InFromOut(OutSine, t);
    case Ease::OutSine:
        return OutSine(t);
    case Ease::InOutSine:
        return InOutFromOut(OutSine, t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return OutBack(t);
    case Ease::InOutBack:
        return InOutFromOut(OutBack, t);
    case Ease::InElastic:
        return InFromOut(OutElastic, t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InBounce:
        return InFromOut(OutBounce, t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutFromOut(OutBounce, t);
    }
    return t;
}

} // namespace engine
