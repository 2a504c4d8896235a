#pragma once
// The controls and questions common to tweens and sequences. A handle is a light id: copies control the same
// tween, and every call on a handle whose tween has been killed is a no-op that answers "not active".
// Tweens nested in a sequence are driven by it: their own Play/Pause/Restart/Kill/Complete do nothing.
#include "engine/tween/TweenNode.h"

namespace engine
{

class TweenHandle
{
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_Id(id) {}

    void Play();
    void Pause();
    // From the start (delay included), playing.
    void Restart();
    // Without `complete` no callback but OnKill runs; with it, the tween jumps to its end first.
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete; endless loops can't be completed.
    void Complete();

    // Not yet killed (tweens are killed when they complete, unless SetAutoKill(false)).
    bool isActive() const;
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds of one loop, without the delay.
    float duration() const;
    // Seconds run since the tween was started or restarted, delay included.
    float elapsed() const;
    TweenId id() const { return m_Id; }

protected:
    TweenNode* Node() const;
    // Settings apply to the tween even after it started; set them up before adding it to a sequence.
    void ApplyEase(Ease ease);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyRealTime(bool realTime);
    void ApplyAutoKill(bool autoKill);
    void ApplyTarget(const Object& target);
    void ApplyOnComplete(std::function<void()> callback);
    void ApplyOnUpdate(std::function<void()> callback);
    void ApplyOnKill(std::function<void()> callback);

private:
    TweenId m_Id;
};

// Chainable settings shared by Tween and Sequence: `Tweens::To(...).SetEase(Ease::OutBack).SetDelay(1)`.
template <class Self> class TweenSettings : public TweenHandle
{
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease)
    {
        ApplyEase(ease);
        return self();
    }
    // Before the first loop only; the start value is read when the delay is over.
    Self& SetDelay(float seconds)
    {
        ApplyDelay(seconds);
        return self();
    }
    // -1 loops for ever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        ApplyLoops(loops, type);
        return self();
    }
    // Real time keeps running while the time scale is 0 (transitions, hints); game time is the default.
    Self& SetRealTime(bool realTime = true)
    {
        ApplyRealTime(realTime);
        return self();
    }
    // Off: a completed tween stays, to be restarted later.
    Self& SetAutoKill(bool autoKill)
    {
        ApplyAutoKill(autoKill);
        return self();
    }
    // The tween dies, without callbacks, once this object is destroyed.
    Self& SetTarget(const Object& target)
    {
        ApplyTarget(target);
        return self();
    }
    Self& OnComplete(std::function<void()> callback)
    {
        ApplyOnComplete(std::move(callback));
        return self();
    }
    // After every step of the value.
    Self& OnUpdate(std::function<void()> callback)
    {
        ApplyOnUpdate(std::move(callback));
        return self();
    }
    Self& OnKill(std::function<void()> callback)
    {
        ApplyOnKill(std::move(callback));
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace engine
