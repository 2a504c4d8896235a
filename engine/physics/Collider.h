#pragma once
// Base of the volumes the physics world knows: a shape placed by the object's Transform (its scale
// included), on the object's layer. A trigger only reports contacts; a solid collider also stops
// character controllers. A collider takes part in the world while it is enabled and its object takes part.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine
{

enum class ColliderShapeKind
{
    Box,
    Sphere,
    Ramp,
    Capsule,
};

// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderShape
{
    ColliderShapeKind kind = ColliderShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // box and ramp: full size along each axis
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: total height along y, both caps included

    // The shape with the object's (absolute) scale applied to its dimensions; the centre stays local.
    ColliderShape Scaled(const glm::vec3& scale) const;
};

struct ColliderProxy;

class Collider : public Component
{
public:
    Collider() = default;
    // The copy is not in any world until its own OnEnable.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool isTrigger)
    {
        s_TriggerChanges += isTrigger != m_IsTrigger ? 1 : 0;
        m_IsTrigger = isTrigger;
    }
    // Counts the trigger flags changed on every collider.
    static uint64_t triggerChanges() { return s_TriggerChanges; }

    virtual ColliderShape shape() const = 0;
    // The axis-aligned box around the collider in world space.
    Bounds bounds() const;
    // Grows by one whenever the shape changes, so the world knows to rebuild it.
    uint32_t shapeRevision() const { return m_ShapeRevision; }
    // Counts the shape changes of every collider.
    static uint64_t shapeChanges() { return s_ShapeChanges; }

protected:
    void ShapeChanged()
    {
        ++m_ShapeRevision;
        ++s_ShapeChanges;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    uint32_t m_ShapeRevision = 0;
    static inline uint64_t s_ShapeChanges = 0;
    static inline uint64_t s_TriggerChanges = 0;
    ColliderProxy* m_Proxy = nullptr;  // set while the collider is in the world
    ColliderProxy* m_Parked = nullptr; // kept out of every query while the collider is disabled
};

} // namespace engine
