/*
 * Keeps two process-wide tables: one gives property names small integer ids, the other holds the
 * global shader values under those ids. A name passed to a global setter or getter is first turned
 * into an id by ShaderPropertyId, registering it if it is new, and the id is then looked up in the
 * value set. The setters call RenderStateReset::Ensure before they write; reading does not.
 */
#include "engine/render/Shader.h"

#include "engine/render/RenderStateReset.h"
#include "engine/render/ShaderProperties.h"

#include <unordered_map>
#include <vector>

namespace engine
{
namespace
{
struct PropertyRegistry
{
    PropertyRegistry()
    {
        // In the order of ShaderIds, so those constants are the ids of these names.
        for (const char* name : {"_Color", "_MainTex", "_EmissionColor", "_CurveStrength", "_CurveStrengthX",
                                 "_BlinkingValue", "_Blinking", "_RotationOffset", "_SpinSpeed", "_Time"})
        {
            Add(name);
        }
    }

    // The id is the name's index in the list, so list and map must grow together: the
    // constructor's ten names take 0 to 9 and the next new one gets 10. Duplicates aren't checked
    // here; PropertyToID looks first.
    int Add(std::string_view name)
    {
        const int id = static_cast<int>(names.size());
        names.emplace_back(name);
        ids.emplace(names.back(), id);
        return id;
    }

    std::vector<std::string> names;
    std::unordered_map<std::string, int> ids;
};

PropertyRegistry& Registry()
{
    // Built on the first call, so an id made from a name during another file's static
    // initialisation still finds the built-in names registered.
    static PropertyRegistry registry;
    return registry;
}

ShaderProperties& Globals()
{
    static ShaderProperties globals;
    return globals;
}
} // namespace

ShaderPropertyId::ShaderPropertyId(std::string_view name) : m_Id(Shader::PropertyToID(name)) {}

int Shader::PropertyToID(std::string_view name)
{
    PropertyRegistry& registry = Registry();
    if (auto found = registry.ids.find(std::string(name)); found != registry.ids.end())
    {
        return found->second;
    }
    return registry.Add(name);
}

const std::string& Shader::PropertyName(int id)
{
    // The answer is a reference, so an id out of range needs a string that outlives the call.
    static const std::string unknown;
    const PropertyRegistry& registry = Registry();
    return id >= 0 && id < static_cast<int>(registry.names.size()) ? registry.names[static_cast<size_t>(id)]
                                                                   : unknown;
}

void Shader::SetGlobalFloat(ShaderPropertyId property, float value)
{
    RenderStateReset::Ensure();
    Globals().SetFloat(property, value);
}

void Shader::SetGlobalVector(ShaderPropertyId property, const glm::vec4& value)
{
    RenderStateReset::Ensure();
    Globals().SetVector(property, value);
}

float Shader::GetGlobalFloat(ShaderPropertyId property)
{
    return Globals().GetFloat(property);
}

glm::vec4 Shader::GetGlobalVector(ShaderPropertyId property)
{
    return Globals().GetVector(property);
}

const ShaderProperties& Shader::globals()
{
    return Globals();
}

void Shader::ResetGlobals()
{
    Globals().Clear();
}

} // namespace engine
