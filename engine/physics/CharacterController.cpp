#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleMotion.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace engine
{
namespace
{
// Room for a car with its power-ups and for what it meets in a busy frame, so its moves do not allocate.
constexpr size_t k_ExpectedColliders = 64;

std::vector<Collider*> MakeRoom()
{
    std::vector<Collider*> list;
    list.reserve(k_ExpectedColliders);
    return list;
}

// Reused by every Move so a steady frame allocates nothing.
std::vector<Collider*>& Met()
{
    static std::vector<Collider*> met = MakeRoom();
    return met;
}
} // namespace

void CharacterController::SetCenter(const glm::vec3& center)
{
    m_Center = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = std::abs(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height)
{
    m_Height = std::abs(height);
    ShapeChanged();
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement)
{
    if (!PhysicsWorld::Contains(*this))
    {
        Log::Error("CharacterController on '" + name() + "': Move called while it is not active");
        return CollisionFlags::None;
    }
    PhysicsWorld& world = Physics::World();
    world.Sync();
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const glm::vec3 start = transform().TransformPoint(m_Center);
    CapsuleMotion motion(world, *this, m_SkinWidth * std::max({scale.x, scale.y, scale.z}));
    const glm::vec3 moved = motion.Move(start, displacement, isGrounded()) - start;
    world.Sync(*this);

    // What the controller's colliders touch where they stop and what they pass on the way the capsule went,
    // leg by leg (a drop off a ledge comes after the move over it, however long the frame). Where they
    // stop comes first: the sweeps then pass over what they still touch there.
    const glm::vec3 origin = transform().position();
    transform().SetPosition(origin + moved);
    RecordMet(glm::vec3(0.0f));
    const std::span<const glm::vec3> path = motion.path();
    glm::vec3 position = origin;
    for (size_t leg = 1; leg < path.size(); ++leg)
    {
        const glm::vec3 step = path[leg] - path[leg - 1];
        if (glm::dot(step, step) <= 0.0f)
        {
            continue;
        }
        transform().SetPosition(position);
        RecordMet(step);
        position += step;
    }
    transform().SetPosition(origin + moved);

    const float dt = Time::deltaTime();
    m_Velocity = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    m_CollisionFlags = motion.flags();
    return m_CollisionFlags;
}

const std::vector<Collider*>& CharacterController::riders()
{
    const PhysicsWorld& world = Physics::World();
    if (m_Riders.memberships == world.memberships() && m_Riders.attachments == GameObject::attachments())
    {
        return m_Riders.list;
    }
    std::vector<Collider*>& list = m_Riders.list;
    list.clear();
    list.reserve(k_ExpectedColliders);
    gameObject().GetComponentsInChildren<Collider>(list);
    std::erase_if(list, [this](Collider* rider)
                  { return !PhysicsWorld::Contains(*rider) || PhysicsWorld::ControllerOf(*rider) != this; });
    m_Riders.memberships = world.memberships();
    m_Riders.attachments = GameObject::attachments();
    return list;
}

void CharacterController::RecordMet(const glm::vec3& motion)
{
    PhysicsWorld& world = Physics::World();
    ContactTracker& contacts = Physics::Contacts();
    std::vector<Collider*>& met = Met();
    for (Collider* rider : riders())
    {
        if (rider->pendingDestroy())
        {
            continue;
        }
        world.Sync(*rider);
        met.clear();
        if (glm::dot(motion, motion) > 0.0f)
        {
            world.CollectSwept(*rider, motion, contacts, met);
        }
        else
        {
            world.CollectTouching(*rider, contacts, met);
        }
        for (const Collider* other : met)
        {
            contacts.Record(*rider, *other);
        }
    }
}

ColliderShape CharacterController::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.center = m_Center;
    shape.radius = m_Radius;
    shape.height = std::max(m_Height, 2.0f * m_Radius);
    return shape;
}

} // namespace engine
