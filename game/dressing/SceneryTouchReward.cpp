/*
 * Answers a gesture's two questions, whether a touch meets this object or anything at all, by
 * passing the component's camera and collider to SceneryRaycast.
 */
#include "game/dressing/SceneryTouchReward.h"

#include "engine/core/GameObject.h"
#include "game/dressing/SceneryRaycast.h"

void SceneryTouchReward::Awake()
{
    collider = GetComponent<engine::Collider>();
}

bool SceneryTouchReward::Hits(const glm::vec3& position) const
{
    return SceneryRaycast::Hits(mainCamera.Get(), collider.Get(), position);
}

bool SceneryTouchReward::HitsAnything(const glm::vec3& position) const
{
    engine::RaycastHit hit;
    return SceneryRaycast::Cast(mainCamera.Get(), position, hit);
}
