#pragma once
// The atmosphere of the world, shared by every camera: ambient light, fog and the sky picture.
// Engine::Reset returns everything to the defaults below.
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine
{

enum class FogMode
{
    Linear,             // from none at fogStartDistance to full at fogEndDistance
    Exponential,        // 1 - e^(-density x depth)
    ExponentialSquared, // 1 - e^(-(density x depth)^2)
};

// The values of RenderSettings, with their defaults.
struct RenderSettingsState
{
    glm::vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
    std::shared_ptr<Material> skybox;
    float skyScrollPerTurn = 0.0f;
};

class RenderSettings
{
public:
    static glm::vec4 ambientLight() { return s_State.ambientLight; }
    static void SetAmbientLight(const glm::vec4& color);

    static bool fog() { return s_State.fog; }
    static void SetFog(bool enabled);
    static FogMode fogMode() { return s_State.fogMode; }
    static void SetFogMode(FogMode mode);
    static glm::vec4 fogColor() { return s_State.fogColor; }
    static void SetFogColor(const glm::vec4& color);
    static float fogStartDistance() { return s_State.fogStart; }
    static void SetFogStartDistance(float distance);
    static float fogEndDistance() { return s_State.fogEnd; }
    static void SetFogEndDistance(float distance);
    static float fogDensity() { return s_State.fogDensity; }
    static void SetFogDensity(float density);

    // The sky: the material's main texture, tinted by its colour, fills the screen behind everything
    // for cameras that clear to the sky. Null: those cameras clear to their background colour.
    static const std::shared_ptr<Material>& skybox() { return s_State.skybox; }
    static void SetSkybox(std::shared_ptr<Material> material);
    // How many picture widths the sky scrolls while the camera turns once about the vertical axis;
    // 0 keeps it still.
    static float skyScrollPerTurn() { return s_State.skyScrollPerTurn; }
    static void SetSkyScrollPerTurn(float widths);

    static void Reset() { s_State = RenderSettingsState{}; }

private:
    static inline RenderSettingsState s_State;
};

} // namespace engine
