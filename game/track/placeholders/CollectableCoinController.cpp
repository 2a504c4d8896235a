#include "game/track/placeholders/CollectableCoinController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/track/run/CoinCloneLease.h"

#include <algorithm>
#include <vector>

void CollectableCoinController::Started(CharacterInputController& c)
{
    Collectable::Started(c);
    PayCoins(c, coinValue);
}

void CollectableCoinController::Dispose()
{
    auto* lease = GetComponent<CoinCloneLease>();
    if (lease == nullptr || !lease->GiveBack())
    {
        Collectable::Dispose();
    }
}

void CollectableCoinController::StartSplitAnimationTo(const glm::vec3& offset)
{
    // The split movement is the only routine a coin runs.
    StopAllCoroutines();
    StartCoroutine(SplitAnimation(transform().localPosition() + offset));
}

void CollectableCoinController::StockSplitFrames(int count)
{
    // Made and never started: each holds a frame until the list goes, which gives them all back to the pool.
    std::vector<engine::Routine> frames;
    frames.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
    {
        frames.push_back(SplitAnimation(glm::vec3(0.0f)));
    }
}

engine::Routine CollectableCoinController::SplitAnimation(glm::vec3 target)
{
    for (float t = 0.0f; t < k_SplitDuration; t += engine::Time::deltaTime())
    {
        const float f = std::min(k_SplitSpeed * t, 1.0f);
        transform().SetLocalPosition(glm::mix(transform().localPosition(), target, f));
        co_await engine::NextFrame();
    }
    // A long frame may end the movement before it reached the target.
    transform().SetLocalPosition(target);
}
