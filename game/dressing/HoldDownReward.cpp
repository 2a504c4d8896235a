#include "game/dressing/HoldDownReward.h"

#include "engine/core/GameObject.h"
#include "game/dressing/SceneryRaycast.h"

void HoldDownReward::Awake()
{
    collider = GetComponent<engine::Collider>();
}

void HoldDownReward::OnTouchBegan(const glm::vec3& position)
{
    if (!SceneryRaycast::Hits(mainCamera.Get(), collider.Get(), position))
    {
        return;
    }
    Cancel();
    m_IsTouched = true;
    m_Countdown = StartCoroutine(Hold());
}

void HoldDownReward::OnTouchMoved(const glm::vec3& position)
{
    engine::RaycastHit hit;
    if (m_IsTouched && !SceneryRaycast::Cast(mainCamera.Get(), position, hit))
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
    m_IsTouched = false;
    RedeemReward();
}
