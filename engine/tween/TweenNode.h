#pragma once
// One tween or sequence as the tween manager keeps it: its settings, its clock state and, for a sequence,
// the timeline of nested tweens and callbacks. Game code uses the Tween and Sequence handles instead.
#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine
{

enum class LoopType
{
    Restart, // every loop runs from the start again
    Yoyo,    // every other loop runs backwards
};

struct TweenId
{
    uint32_t index = 0;
    uint32_t generation = 0;
};

class TweenNode
{
public:
    static constexpr double k_Infinite = std::numeric_limits<double>::infinity();
    // Sums of float frame steps land a hair short of a round duration; this much short counts as the end.
    static constexpr double k_EndTolerance = 1e-5;

    struct Element
    {
        double start = 0.0;
        TweenNode* tween = nullptr;     // a nested tween, or
        std::function<void()> callback; // a callback at a point of the timeline
        bool fired = false;
    };

    // A value tween; a null value makes a plain timer (for delayed calls).
    TweenNode(std::unique_ptr<TweenValue> value, float duration);
    // An empty sequence.
    TweenNode();
    ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Tweens are made and dropped every few frames: their memory comes from the block pool.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BlockPool::Give(memory, size); }

    // Settings.
    Ease ease = Easing::k_Default;
    float delay = 0.0f;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool autoKill = true;
    bool hasTarget = false;
    ObjectId target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    TweenId id;
    TweenNode* parent = nullptr;
    bool killed = false;
    bool paused = false;
    bool started = false;
    bool complete = false;
    double elapsed = 0.0; // clock of a tween that is not nested, delay included

    bool isSequence() const { return m_IsSequence; }
    // One loop, without the delay.
    double loopDuration() const { return m_IsSequence ? m_Length : m_Duration; }
    // Delay and every loop; k_Infinite for endless loops.
    double fullDuration() const;
    const std::vector<Element>& elements() const { return m_Elements; }

    // Puts the tween at `position` seconds from its own start (delay included) and runs the callbacks that
    // this reaches. Stops early when a callback kills it.
    void GoTo(double position);
    // Back to the start values without callbacks, ready to play again.
    void Rewind();
    // False when the target, or the target of any nested tween, has been destroyed.
    bool TargetsAlive() const;

    // Sequences only. Elements keep timeline order; equal starts keep the order they were added in.
    void AddElement(double start, TweenNode* tween, std::function<void()> callback);
    double length() const { return m_Length; }
    void SetLength(double length) { m_Length = length; }
    double lastStart() const { return m_LastStart; }

private:
    void Render(int loopIndex, double shown);
    void RenderSequence(int loopIndex, double shown);
    void RenderElements(double shown);
    void RewindElements();
    static void Call(const std::function<void()>& callback);

    bool m_IsSequence;
    std::unique_ptr<TweenValue> m_Value;
    double m_Duration = 0.0;
    double m_LastPosition = -1.0;
    // Sequence timeline.
    std::vector<Element> m_Elements;
    double m_Length = 0.0;
    double m_LastStart = 0.0;
    int m_LoopIndex = -1;
    double m_Shown = 0.0;
};

} // namespace engine
