/*
 * Turns a screen position into a world-space ray by undoing the camera's viewport, projection and
 * view, then asks the physics what it meets. Hits builds on Cast and compares object names, so
 * objects that share a name count as the same target.
 */
#include "game/dressing/SceneryRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <array>

namespace
{
engine::Ray ScreenPointToRay(const engine::Camera& camera, const glm::vec3& screenPosition)
{
    const glm::vec4 rect = camera.rect();
    // The rect is in fractions of the screen: with x 0.5 and width 0.5, a touch at 0.75 of the
    // screen width gives (0.75 - 0.5) / 0.5 = 0.5, the middle of the viewport.
    const glm::vec2 viewport{
        (screenPosition.x / static_cast<float>(engine::Screen::width()) - rect.x) / rect.z,
        (screenPosition.y / static_cast<float>(engine::Screen::height()) - rect.y) / rect.w};
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    const glm::mat4 toWorld = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous; dividing by w gives the world position.
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return engine::Ray{from, to - from};
}
} // namespace

bool SceneryRaycast::Cast(const engine::Camera* camera, const glm::vec3& screenPosition,
                          engine::RaycastHit& hit)
{
    if (camera == nullptr)
    {
        return false;
    }
    std::array<engine::RaycastHit, 1> hits;
    if (engine::Physics::Raycast(ScreenPointToRay(*camera, screenPosition), engine::Physics::k_Infinity,
                                 engine::LayerMask::k_Everything, hits) == 0)
    {
        return false;
    }
    hit = hits[0];
    return true;
}

bool SceneryRaycast::Hits(const engine::Camera* camera, const engine::Collider* target,
                          const glm::vec3& screenPosition)
{
    engine::RaycastHit hit;
    return target != nullptr && Cast(camera, screenPosition, hit) && hit.collider.Get() != nullptr &&
           hit.collider->gameObject().name() == target->gameObject().name();
}
