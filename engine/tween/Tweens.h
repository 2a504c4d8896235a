#pragma once
// Where tweens and sequences are made, and killed by target. A tween starts playing at once (its first step
// is the frame's tween moment) and by default eases out quadratically over game time.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <type_traits>

namespace engine
{

class Tweens
{
public:
    // Drives a value through a getter and a setter; the getter gives the start when the tween starts.
    // Lambdas that reach into an object should come with SetTarget(object).
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration)
    {
        return Make(std::make_unique<TypedTweenValue<T>>(std::move(getter), std::move(setter), end),
                    duration);
    }

    // Drives a field of `owner`; the tween dies with the owner.
    template <Tweenable T>
    static Tween To(const Object& owner, T& field, std::type_identity_t<T> end, float duration)
    {
        T* value = &field;
        return To<T>([value] { return *value; }, [value](T next) { *value = next; }, end, duration)
            .SetTarget(owner);
    }

    // Runs `callback` after `seconds`.
    static Tween DelayedCall(float seconds, std::function<void()> callback);
    static Sequence CreateSequence();

    // Kills every tween and sequence that animates `target` (itself or through a nested tween).
    static int Kill(const Object& target, bool complete = false);
    static void KillAll();
    static int activeCount();

private:
    static Tween Make(std::unique_ptr<TweenValue> value, float duration);
};

} // namespace engine
