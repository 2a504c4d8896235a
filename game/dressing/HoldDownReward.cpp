/*
 * A touch that lands on the object starts a countdown coroutine, and the reward is redeemed only
 * if nothing cancels that coroutine first.
 */
#include "game/dressing/HoldDownReward.h"

void HoldDownReward::OnTouchBegan(const glm::vec3& position)
{
    if (!Hits(position))
    {
        return;
    }
    Cancel();
    m_IsTouched = true;
    m_Countdown = StartCoroutine(Hold());
}

void HoldDownReward::OnTouchMoved(const glm::vec3& position)
{
    if (m_IsTouched && !HitsAnything(position))
    {
        Cancel();
    }
}

void HoldDownReward::OnTouchEnded(const glm::vec3&)
{
    if (m_IsTouched)
    {
        Cancel();
    }
}

void HoldDownReward::Cancel()
{
    StopCoroutine(m_Countdown);
    m_IsTouched = false;
}

engine::Routine HoldDownReward::Hold()
{
    co_await engine::WaitForSeconds(HOLD_DOWN_TIME);
    // Cleared before redeeming, so the finger's later lift finds no hold to cancel.
    m_IsTouched = false;
    RedeemReward();
}
