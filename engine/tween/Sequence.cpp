/*
 * Builds a sequence's timeline by placing tweens, gaps and callbacks at times measured from its
 * start. The tween calls work out a start time and leave the rest to Place, which has the manager
 * move the tween under the sequence and then lengthens the timeline. Calls on a dead handle change
 * nothing, and a sequence that has started is refused with a logged error.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{
namespace
{
// Answers the sequence's node when it can still take elements.
TweenNode* Open(TweenNode* node)
{
    // A null node passes through without a log entry; callers test for it.
    if (node != nullptr && (!node->isSequence() || node->started))
    {
        Log::Error("Tween: only a sequence that has not started yet can take more");
        return nullptr;
    }
    return node;
}
} // namespace

void Sequence::Place(double start, const TweenHandle& tween)
{
    TweenNode* sequence = Open(Node());
    TweenNode* nested = TweenManager::Instance().Find(tween.id());
    if (sequence == nullptr || nested == nullptr)
    {
        return;
    }
    if (TweenManager::Instance().Nest(*sequence, *nested, start))
    {
        // Read the duration after Nest, which cuts endless loops to one; before that it would be
        // infinite. A 1 s tween placed at 1.5 in a 2 s timeline makes it 2.5 s long.
        sequence->SetLength(std::max(sequence->length(), start + nested->fullDuration()));
    }
}

Sequence& Sequence::Append(const TweenHandle& tween)
{
    if (const TweenNode* node = Node())
    {
        Place(node->length(), tween);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween)
{
    if (const TweenNode* node = Node())
    {
        Place(node->lastStart(), tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween)
{
    Place(std::max(0.0f, seconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (TweenNode* node = Open(Node()))
    {
        // Moves the end but not the last start, so a Join after an interval still lines up with
        // the element before the gap.
        node->SetLength(node->length() + std::max(0.0f, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (TweenNode* node = Open(Node()))
    {
        node->AddElement(node->length(), nullptr, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    if (TweenNode* node = Open(Node()))
    {
        const double start = std::max(0.0f, seconds);
        node->AddElement(start, nullptr, std::move(callback));
        // Playback stops at the timeline's length, so a callback beyond it would not be reached.
        node->SetLength(std::max(node->length(), start));
    }
    return *this;
}

} // namespace engine
