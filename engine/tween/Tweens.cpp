/*
 * Each new node is handed to the one tween manager, and what that returns is wrapped in a Tween or
 * Sequence handle. Killing and counting go straight to the same manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine
{

Tween Tweens::Make(std::unique_ptr<TweenValue> value, float duration)
{
    return Tween(TweenManager::Instance().Add(std::make_unique<TweenNode>(std::move(value), duration)));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback)
{
    // With no value to drive, the node is just a clock; the callback hangs on its completion.
    return Make(nullptr, seconds).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

Sequence Tweens::CreateSequence()
{
    return Sequence(TweenManager::Instance().Add(std::make_unique<TweenNode>()));
}

int Tweens::Kill(const Object& target, bool complete)
{
    return TweenManager::Instance().KillTarget(target.Id(), complete);
}

void Tweens::KillAll()
{
    TweenManager::Instance().KillAll();
}

int Tweens::activeCount()
{
    return TweenManager::Instance().activeCount();
}

} // namespace engine
