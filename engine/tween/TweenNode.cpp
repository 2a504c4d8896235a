/*
 * Holds the state of one tween or sequence and works out what to show at a given time. GoTo turns
 * a position, delay included, into a loop and a time inside it; Render then either applies an
 * eased value or moves the sequence's elements, which call GoTo on their own nodes in turn.
 * Callbacks can run at many points and may kill the node, so the killed flag is tested after them.
 * Once started is set it stays set, even through Rewind, so start values are captured once.
 */
#include "engine/tween/TweenNode.h"

#include "engine/core/WithRoom.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// A negative duration becomes 0, and such a tween shows its end value on its first step.
TweenNode::TweenNode(std::unique_ptr<TweenValue> value, float duration)
    : m_IsSequence(false), m_Value(std::move(value)), m_Duration(std::max(0.0f, duration))
{
}

namespace
{
// More sequences than a run ever has gone at once.
constexpr size_t k_SpareTimelineRoom = 64;

// Timelines of sequences that are gone, emptied but with their room, for the next sequences to take.
// Never destroyed: the tween manager drops its last sequences while the program exits.
using Timeline = std::vector<TweenNode::Element>;

std::vector<Timeline>& SpareTimelines()
{
    static auto* spare = new std::vector<Timeline>(WithRoom<Timeline>(k_SpareTimelineRoom));
    return *spare;
}
} // namespace

TweenNode::TweenNode() : m_IsSequence(true)
{
    std::vector<std::vector<Element>>& spare = SpareTimelines();
    if (!spare.empty())
    {
        m_Elements = std::move(spare.back());
        spare.pop_back();
    }
}

TweenNode::~TweenNode()
{
    // Value tweens have no timeline room and skip this. Clearing first destroys the stored
    // callbacks, so the spare list keeps just the memory.
    if (m_Elements.capacity() > 0)
    {
        m_Elements.clear();
        SpareTimelines().push_back(std::move(m_Elements));
    }
}

double TweenNode::fullDuration() const
{
    if (loops < 0)
    {
        return k_Infinite;
    }
    // The delay counts once, not per loop: 0.5 s of delay and three loops of 2 s give 6.5 s.
    return delay + loopDuration() * std::max(1, loops);
}

// Looks through nested tweens as well, so one destroyed target makes the whole sequence answer
// false.
bool TweenNode::TargetsAlive() const
{
    if (hasTarget && !Object::IsAlive(target))
    {
        return false;
    }
    return std::all_of(m_Elements.begin(), m_Elements.end(),
                       [](const Element& element)
                       { return element.tween == nullptr || element.tween->TargetsAlive(); });
}

void TweenNode::Call(const std::function<void()>& callback)
{
    // A copy, so a callback that replaces or kills its own tween does not pull the code from under itself.
    if (callback)
    {
        std::function<void()> call = callback;
        call();
    }
}

void TweenNode::GoTo(double position)
{
    m_LastPosition = position;
    const double active = position - delay;
    // Once started, a position inside the delay no longer returns here: it is shown as progress 0,
    // which holds the start value after a restart.
    if (active < 0.0 && !started)
    {
        return;
    }
    if (!started)
    {
        started = true;
        if (m_Value)
        {
            m_Value->Capture();
        }
    }
    const double length = loopDuration();
    const double progress = std::max(0.0, active);
    const int loopCount = std::max(1, loops);
    bool atEnd = false;
    int loopIndex = 0;
    double local = 0.0;
    // The end belongs to the last loop at full length, not to a further loop at 0. With two yoyo
    // loops that last one runs backwards, so the tween finishes on its start value. The tolerance
    // absorbs rounding in the summed time.
    if (loops >= 0 && progress >= length * loopCount - k_EndTolerance)
    {
        atEnd = true;
        loopIndex = loopCount - 1;
        local = length;
    }
    else if (length > 0.0)
    {
        // With a 0.5 s delay and 2 s loops, position 3.0 gives progress 2.5, so loop 1 at 0.5; a
        // yoyo shows that as 1.5.
        loopIndex = static_cast<int>(std::floor(progress / length));
        local = progress - loopIndex * length;
    }
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Render(loopIndex, backwards ? length - local : local);
    if (killed)
    {
        return;
    }
    Call(onUpdate);
    if (killed)
    {
        return;
    }
    if (atEnd && !complete)
    {
        // Set before the callback, so a Restart made inside it can clear the flag and have that
        // last.
        complete = true;
        Call(onComplete);
    }
    else if (!atEnd)
    {
        // A sequence can bring a finished tween back before its end; clearing the flag lets
        // OnComplete run on the next pass.
        complete = false;
    }
}

void TweenNode::Render(int loopIndex, double shown)
{
    // A sequence returns before any easing, so its own ease has no effect and its parts use
    // theirs.
    if (m_IsSequence)
    {
        RenderSequence(loopIndex, shown);
        return;
    }
    // Checked here again because a callback earlier in the same step may have destroyed a nested
    // tween's target.
    if (m_Value && (!hasTarget || Object::IsAlive(target)))
    {
        const float linear = m_Duration > 0.0 ? static_cast<float>(shown / m_Duration) : 1.0f;
        m_Value->Apply(Easing::Evaluate(ease, linear));
    }
}

void TweenNode::RenderSequence(int loopIndex, double shown)
{
    if (loopIndex != m_LoopIndex && m_LoopIndex >= 0)
    {
        // Finish the loop that was running in its own direction before the new one begins.
        const bool wasBackwards = loopType == LoopType::Yoyo && m_LoopIndex % 2 == 1;
        // Going from 1.9 to 2.1 in a 2 s timeline renders 2.0 first, so elements near the end are
        // not missed, then rewinds and renders 0.1.
        RenderElements(wasBackwards ? 0.0 : m_Length);
        if (killed)
        {
            return;
        }
        // A yoyo needs no rewind, as its next loop starts where this one ended.
        if (loopType == LoopType::Restart)
        {
            RewindElements();
        }
    }
    m_LoopIndex = loopIndex;
    RenderElements(shown);
}

void TweenNode::RenderElements(double shown)
{
    const bool forward = shown >= m_Shown;
    m_Shown = shown;
    if (forward)
    {
        // Elements are in start order, so where two overlap on the same value the later one is
        // applied last.
        for (size_t i = 0; i < m_Elements.size() && !killed; ++i)
        {
            Element& element = m_Elements[i];
            if (shown < element.start)
            {
                continue;
            }
            if (element.tween == nullptr)
            {
                if (!element.fired)
                {
                    element.fired = true;
                    Call(element.callback);
                }
                continue;
            }
            const double position = std::min(shown - element.start, element.tween->fullDuration());
            // A finished part keeps the same capped position: one that starts at 1 and lasts 2 s
            // is asked for 2 at any time from 3 on. Skipping the repeat keeps its OnUpdate from
            // running each frame.
            if (position != element.tween->m_LastPosition)
            {
                element.tween->GoTo(position);
            }
        }
        return;
    }
    // Backwards (a yoyo loop): later elements first, so the earliest start values are the ones left standing.
    for (size_t i = m_Elements.size(); i-- > 0 && !killed;)
    {
        Element& element = m_Elements[i];
        if (element.tween == nullptr)
        {
            // Callbacks do not run backwards; those passed on the way back are re-armed for the
            // next forward loop.
            element.fired = element.fired && element.start <= shown;
            continue;
        }
        // A part that has not started has captured no start value to go back to.
        if (!element.tween->started)
        {
            continue;
        }
        const double position = std::clamp(shown - element.start, 0.0, element.tween->fullDuration());
        if (position != element.tween->m_LastPosition)
        {
            element.tween->GoTo(position);
        }
    }
}

void TweenNode::RewindElements()
{
    // Last to first, so when several parts changed the same value the earliest start value
    // remains.
    for (size_t i = m_Elements.size(); i-- > 0;)
    {
        Element& element = m_Elements[i];
        element.fired = false;
        if (element.tween != nullptr)
        {
            element.tween->Rewind();
        }
    }
    m_Shown = 0.0;
}

void TweenNode::Rewind()
{
    elapsed = 0.0;
    complete = false;
    if (!started)
    {
        return;
    }
    if (m_IsSequence)
    {
        RewindElements();
        // Marks that no loop is running, so the next render does not first finish an old one.
        m_LoopIndex = -1;
    }
    else if (m_Value && (!hasTarget || Object::IsAlive(target)))
    {
        m_Value->Apply(0.0f);
    }
    // Rendered at the start, but whatever the parent asks next must be rendered again.
    m_LastPosition = -1.0;
}

void TweenNode::AddElement(double start, TweenNode* tween, std::function<void()> callback)
{
    // Goes after elements with an equal start, so those play in the order they were added.
    const auto after =
        std::upper_bound(m_Elements.begin(), m_Elements.end(), start,
                         [](double value, const Element& element) { return value < element.start; });
    m_Elements.insert(after, Element{start, tween, std::move(callback), false});
    m_LastStart = start;
    if (tween != nullptr)
    {
        // From here on the tween's own handle can no longer play, pause or kill it.
        tween->parent = this;
    }
}

} // namespace engine
