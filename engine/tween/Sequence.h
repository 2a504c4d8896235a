#pragma once
// A handle to a timeline of tweens, intervals and callbacks that plays as one tween (loops, eases of its
// parts, real or game time of the whole). Build it before it first runs: once started it can't take more.
#include "engine/tween/TweenHandle.h"

namespace engine
{

class Sequence final : public TweenSettings<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSettings<Sequence>(id) {}

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the same start as the element added last.
    Sequence& Join(const TweenHandle& tween);
    // At `seconds` from the start; the timeline grows if the tween ends after it.
    Sequence& Insert(float seconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    void Place(double start, const TweenHandle& tween);
};

} // namespace engine
