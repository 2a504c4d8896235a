#pragma once
// The hidden rewards' hit test: a ray from the camera through a screen position (window pixels, origin at
// the bottom-left), against every layer and without a length limit.
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

namespace engine
{
class Camera;
class Collider;
} // namespace engine

class SceneryRaycast
{
public:
    // The first hit, or false when the ray meets nothing (or there is no camera).
    static bool Cast(const engine::Camera* camera, const glm::vec3& screenPosition, engine::RaycastHit& hit);
    // Whether the first hit's object has the name of the target collider's object.
    static bool Hits(const engine::Camera* camera, const engine::Collider* target,
                     const glm::vec3& screenPosition);
};
