#pragma once
// A kinematic, always upright capsule moved by one requested displacement at a time. Move sweeps the
// capsule through the world, so it never passes through a solid collider however long the step: it stops
// at walls and slides along them, walks up slopes up to `slopeLimit`, climbs steps up to `stepOffset`
// and stands on ground. Triggers never stop it; the ones it passes are reported as contacts.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine
{

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : uint8_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b)
{
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider
{
public:
    // Local offset of the capsule's middle from the object's position.
    const glm::vec3& center() const { return m_Center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    // Total height, both caps included; never less than twice the radius.
    float height() const { return m_Height; }
    void SetHeight(float height);
    // Steepest walkable slope, in degrees from the horizontal.
    float slopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    // Highest edge the capsule climbs without a slope.
    float stepOffset() const { return m_StepOffset; }
    void SetStepOffset(float stepOffset) { m_StepOffset = stepOffset; }
    // Gap kept free between the capsule and the surfaces it stops at.
    float skinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float skinWidth) { m_SkinWidth = skinWidth; }

    // Moves the object by the displacement as far as the world lets it, and answers what it touched.
    CollisionFlags Move(const glm::vec3& displacement);

    bool isGrounded() const { return HasFlag(m_CollisionFlags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return m_CollisionFlags; }
    // The displacement the last Move achieved, per second of game time.
    const glm::vec3& velocity() const { return m_Velocity; }

    ColliderShape shape() const override;

    // The colliders in the world that move with this controller, itself included, in the order of its
    // tree; a collider destroyed this frame may still be among them.
    const std::vector<Collider*>& riders();

private:
    // Found again only once a collider joined or left the world or an object changed parents; a copy
    // finds its own.
    struct Riders
    {
        Riders() = default;
        Riders(const Riders&) {}
        Riders& operator=(const Riders&) = delete;

        std::vector<Collider*> list;
        uint64_t memberships = ~0ull;
        uint64_t attachments = ~0ull;
    };

    void RecordMet(const glm::vec3& motion);

    glm::vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.02f;
    CollisionFlags m_CollisionFlags = CollisionFlags::None;
    glm::vec3 m_Velocity{0.0f};
    Riders m_Riders;
};

} // namespace engine
