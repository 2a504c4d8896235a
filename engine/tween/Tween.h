#pragma once
// A handle to one value tween (or, converted, to any tween or sequence). Made by Tweens::To and the
// TransformTweens helpers.
#include "engine/tween/TweenHandle.h"

namespace engine
{

class Tween final : public TweenSettings<Tween>
{
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenSettings<Tween>(id) {}
    // Any handle, a sequence's too, can be kept as a Tween.
    Tween(const TweenHandle& other) : TweenSettings<Tween>(other.id()) {}
};

} // namespace engine
