/*
 * Picks the main camera and builds the matrices that take world points to the camera's view and
 * then to its picture. Viewport points come from applying both matrices in turn, so they follow
 * the current transform, field of view and aspect.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

Camera* Camera::main()
{
    Camera* first = nullptr;
    for (Camera* camera : SceneManager::FindObjectsOfType<Camera>())
    {
        if (!camera->enabled())
        {
            continue;
        }
        if (camera->gameObject().tag() == "MainCamera")
        {
            return camera;
        }
        if (first == nullptr)
        {
            first = camera;
        }
    }
    return first;
}

bool Camera::RendersLayer(int layer) const
{
    // The range check comes first because shifting by 32 or more is undefined. Layer 5 tests bit
    // 0x20.
    return layer >= 0 && layer < 32 && (m_CullingMask & (1u << static_cast<uint32_t>(layer))) != 0;
}

glm::mat4 Camera::worldToCameraMatrix() const
{
    // Scale is dropped: a scaled parent must not stretch the view.
    const Transform& placement = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), placement.position()) * glm::mat4_cast(placement.rotation());
    // Our forward is +z; the view convention looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const
{
    return glm::perspective(glm::radians(m_FieldOfView), m_Aspect, m_Near, m_Far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& point) const
{
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // Avoids dividing by zero for a point in the camera's own plane. After the division -1 maps to
    // 0, 0 to 0.5 and 1 to 1.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return glm::vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z);
}

} // namespace engine
