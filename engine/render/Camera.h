#pragma once
// A perspective view of the world. It looks along its transform's forward (+z) with +y up, draws the
// layers of its culling mask into its viewport rectangle, and clears first as its flags say.
// Cameras draw in increasing `depth`, so a camera with a greater depth draws over the ones before.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine
{

enum class CameraClearFlags
{
    Skybox,     // the sky picture of RenderSettings, or the background colour when there is none
    SolidColor, // the background colour
    Depth,      // keeps the picture, forgets the depth: draws over what earlier cameras drew
    Nothing,
};

class Camera final : public Component
{
public:
    static constexpr uint32_t k_Everything = 0xFFFFFFFFu;

    // The camera tagged "MainCamera" that takes part in the frame, else the first camera that does;
    // null when there is none.
    static Camera* main();

    float fieldOfView() const { return m_FieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }

    uint32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    bool RendersLayer(int layer) const;

    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    glm::vec4 backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { m_BackgroundColor = color; }
    float depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    // x, y, width, height as fractions of the window, from its bottom-left corner.
    glm::vec4 rect() const { return m_Rect; }
    void SetRect(const glm::vec4& rect) { m_Rect = rect; }
    // Width over height of the viewport; the renderer keeps it up to date every frame.
    float aspect() const { return m_Aspect; }
    void SetAspect(float aspect) { m_Aspect = aspect; }

    // World to view space, in the usual graphics convention: the camera looks down view-space -z.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    // (0, 0) is the viewport's bottom-left corner and (1, 1) its top-right; z is the distance in front
    // of the camera. The world bending is not taken into account.
    glm::vec3 WorldToViewportPoint(const glm::vec3& point) const;

private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    uint32_t m_CullingMask = k_Everything;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    glm::vec4 m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float m_Depth = 0.0f;
    glm::vec4 m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_Aspect = 540.0f / 960.0f;
};

} // namespace engine
