/*
 * Carries out handle calls by looking the id up in the manager each time, so no node pointer is
 * kept between calls and a killed tween is simply not found. Playback controls go through
 * Controllable, which also turns away nested tweens, since their sequence sets their position.
 * Settings skip that filter and write straight to the node, nested or not.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{
namespace
{
TweenNode* Controllable(TweenNode* node)
{
    return node != nullptr && node->parent == nullptr ? node : nullptr;
}
} // namespace

TweenNode* TweenHandle::Node() const
{
    return TweenManager::Instance().Find(m_Id);
}

// Clears the pause and nothing more. A completed tween kept with auto-kill off is skipped by the
// frame update, so it needs Restart to run again.
void TweenHandle::Play()
{
    if (TweenNode* node = Controllable(Node()))
    {
        node->paused = false;
    }
}

void TweenHandle::Pause()
{
    if (TweenNode* node = Controllable(Node()))
    {
        node->paused = true;
    }
}

void TweenHandle::Restart()
{
    if (TweenNode* node = Controllable(Node()))
    {
        TweenManager::Instance().Restart(*node);
    }
}

void TweenHandle::Kill(bool complete)
{
    if (TweenNode* node = Controllable(Node()))
    {
        TweenManager::Instance().Kill(*node, complete);
    }
}

void TweenHandle::Complete()
{
    if (TweenNode* node = Controllable(Node()))
    {
        TweenManager::Instance().Complete(*node);
    }
}

bool TweenHandle::isActive() const
{
    return Node() != nullptr;
}

// Also true while the delay is still running.
bool TweenHandle::isPlaying() const
{
    const TweenNode* node = Node();
    return node != nullptr && !node->paused && !node->complete;
}

bool TweenHandle::isComplete() const
{
    const TweenNode* node = Node();
    return node != nullptr && node->complete;
}

float TweenHandle::duration() const
{
    const TweenNode* node = Node();
    return node != nullptr ? static_cast<float>(node->loopDuration()) : 0.0f;
}

float TweenHandle::elapsed() const
{
    const TweenNode* node = Node();
    return node != nullptr ? static_cast<float>(node->elapsed) : 0.0f;
}

void TweenHandle::ApplyEase(Ease ease)
{
    if (TweenNode* node = Node())
    {
        node->ease = ease;
    }
}

void TweenHandle::ApplyDelay(float seconds)
{
    if (TweenNode* node = Node())
    {
        // Written so that NaN, which fails the comparison, becomes 0 as well as negative values.
        node->delay = seconds > 0.0f ? seconds : 0.0f;
    }
}

void TweenHandle::ApplyLoops(int loops, LoopType type)
{
    if (TweenNode* node = Node())
    {
        // Any negative count is stored as -1, and 0 becomes 1, so -5 is endless.
        node->loops = loops < 0 ? -1 : std::max(1, loops);
        node->loopType = type;
    }
}

void TweenHandle::ApplyRealTime(bool realTime)
{
    if (TweenNode* node = Node())
    {
        // The manager reads this on tweens it advances itself; a nested one follows its sequence's
        // clock.
        node->realTime = realTime;
    }
}

void TweenHandle::ApplyAutoKill(bool autoKill)
{
    if (TweenNode* node = Node())
    {
        node->autoKill = autoKill;
    }
}

void TweenHandle::ApplyTarget(const Object& target)
{
    if (TweenNode* node = Node())
    {
        node->hasTarget = true;
        // The id is stored rather than a pointer, so the tween can still ask whether the object
        // lives after it is gone.
        node->target = target.Id();
    }
}

void TweenHandle::ApplyOnComplete(std::function<void()> callback)
{
    if (TweenNode* node = Node())
    {
        node->onComplete = std::move(callback);
    }
}

void TweenHandle::ApplyOnUpdate(std::function<void()> callback)
{
    if (TweenNode* node = Node())
    {
        node->onUpdate = std::move(callback);
    }
}

void TweenHandle::ApplyOnKill(std::function<void()> callback)
{
    if (TweenNode* node = Node())
    {
        node->onKill = std::move(callback);
    }
}

} // namespace engine
