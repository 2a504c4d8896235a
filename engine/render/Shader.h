#pragma once
// Shader values by name: every name gets a process-wide id, and global values (set once, read by
// every world shader) live here. The world shaders read these globals:
//   "_CurveStrength"  vertical bend: far things drop by value x depth^2 (negative values lift them)
//   "_CurveStrengthX" sideways bend: far things move right by value x 0.01 x depth^2
//   "_BlinkingValue"  0..1: materials whose "_Blinking" is 1 are washed towards white by this much
//   "_Time"           game time in seconds, set by the renderer every frame (spinning materials)
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine
{

class ShaderProperties;

// Either a name or the id it stands for, so every property call takes both.
class ShaderPropertyId
{
public:
    ShaderPropertyId(int id) : m_Id(id) {}
    ShaderPropertyId(std::string_view name);
    ShaderPropertyId(const char* name) : ShaderPropertyId(std::string_view(name)) {}
    ShaderPropertyId(const std::string& name) : ShaderPropertyId(std::string_view(name)) {}
    int id() const { return m_Id; }

private:
    int m_Id;
};

// The ids of the values the engine's own shaders read; PropertyToID answers these for their names.
struct ShaderIds
{
    static constexpr int k_Color = 0;          // "_Color": albedo colour, multiplies the texture
    static constexpr int k_MainTex = 1;        // "_MainTex"
    static constexpr int k_EmissionColor = 2;  // "_EmissionColor": added after lighting
    static constexpr int k_CurveStrength = 3;  // "_CurveStrength"
    static constexpr int k_CurveStrengthX = 4; // "_CurveStrengthX"
    static constexpr int k_BlinkingValue = 5;  // "_BlinkingValue"
    static constexpr int k_Blinking = 6;       // "_Blinking": 1 when the material takes part in blinking
    static constexpr int k_RotationOffset = 7; // "_RotationOffset": degrees about the object's own y axis
    static constexpr int k_SpinSpeed = 8;      // "_SpinSpeed": degrees per second about the object's y axis
    static constexpr int k_Time = 9;           // "_Time"
};

class Shader
{
public:
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(ShaderPropertyId property, float value);
    static void SetGlobalVector(ShaderPropertyId property, const glm::vec4& value);
    static void SetGlobalColor(ShaderPropertyId property, const glm::vec4& value)
    {
        SetGlobalVector(property, value);
    }
    // Unset globals read as 0.
    static float GetGlobalFloat(ShaderPropertyId property);
    static glm::vec4 GetGlobalVector(ShaderPropertyId property);
    static glm::vec4 GetGlobalColor(ShaderPropertyId property) { return GetGlobalVector(property); }

    static const ShaderProperties& globals();
    // Forgets every global value (the ids stay); the engine does it on Engine::Reset.
    static void ResetGlobals();
};

} // namespace engine
