/*
 * Counts touches that hit the object and redeems the reward on the fifth; a waiting coroutine
 * clears the count when the next tap is late.
 */
#include "game/dressing/ConsecutiveTapsReward.h"

void ConsecutiveTapsReward::OnTouchBegan(const glm::vec3& position)
{
    if (!Hits(position))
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
