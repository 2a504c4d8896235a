#pragma once
// Rays and what a ray cast met: the point, the surface normal there, the distance from the origin and
// the collider.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine
{

// Whether a query meets trigger colliders too.
enum class QueryTriggerInteraction
{
    Collide,
    Ignore,
};

// A half line: the origin and a direction (not necessarily of unit length).
struct Ray
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

struct RaycastHit
{
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider; // reads as null once the collider is gone

    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

} // namespace engine
