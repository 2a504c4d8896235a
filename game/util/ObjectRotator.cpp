/*
 * Turns an object in world space, step by step: Start caches the renderer and builds the axis from
 * the flags, and Update asks Turn for speed times frame time. The flags are read once, so changing
 * them later has no effect, while the speed is read each frame.
 */
#include "game/util/ObjectRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

void ObjectRotator::Start()
{
    m_Renderer = GetComponent<engine::MeshRenderer>();
    m_Axis = glm::vec3(rotateAroundX ? 1.0f : 0.0f, rotateAroundY ? 1.0f : 0.0f, rotateAroundZ ? 1.0f : 0.0f);
    if (randomizeStartingRotation)
    {
        // The axis must be set before this call, or Turn would return without turning.
        Turn(static_cast<float>(engine::Random::Range(0, 360)));
    }
}

void ObjectRotator::Update()
{
    Turn(rotationSpeed * engine::Time::deltaTime());
}

glm::vec3 ObjectRotator::Pivot() const
{
    if (const engine::MeshRenderer* renderer = m_Renderer.Get())
    {
        return renderer->bounds().center;
    }
    return transform().position();
}

// About the world axis through the pivot: the object swings round the pivot and turns by the same angle.
void ObjectRotator::Turn(float degrees)
{
    // A zero axis cannot be normalized: the division by its length would fill the rotation with
    // NaN.
    if (m_Axis == glm::vec3(0.0f) || degrees == 0.0f)
    {
        return;
    }
    const glm::vec3 pivot = Pivot();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(m_Axis));
    engine::Transform& placement = transform();
    // With the pivot at the origin, an object at (1, 0, 0) turned 90 degrees about y moves to (0,
    // 0, -1).
    placement.SetPosition(pivot + turn * (placement.position() - pivot));
    // Normalizing keeps rounding errors from building up over many frames.
    placement.SetRotation(glm::normalize(turn * placement.rotation()));
}
