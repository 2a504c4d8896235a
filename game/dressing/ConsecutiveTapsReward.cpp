#include "game/dressing/ConsecutiveTapsReward.h"

#include "engine/core/GameObject.h"
#include "game/dressing/SceneryRaycast.h"

void ConsecutiveTapsReward::Awake()
{
    collider = GetComponent<engine::Collider>();
}

void ConsecutiveTapsReward::OnTouchBegan(const glm::vec3& position)
{
    if (!SceneryRaycast::Hits(mainCamera.Get(), collider.Get(), position))
    {
        return;
    }
    if (m_TapCount > 0)
    {
        StopCoroutine(m_Countdown);
    }
    m_TapCount += 1;
    m_Countdown = StartCoroutine(ResetCount());
    if (m_TapCount >= TOTAL_TAP_COUNT)
    {
        RedeemReward();
        m_TapCount = 0;
    }
}

engine::Routine ConsecutiveTapsReward::ResetCount()
{
    co_await engine::WaitForSeconds(MAX_TIME_BETWEEN_TAPS);
    m_TapCount = 0;
}
