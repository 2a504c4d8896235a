#pragma once
// A set of named shader values (floats, vectors/colours, textures). Materials, per-renderer property
// blocks and the shader globals are all one of these; a lookup walks a short flat list.
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace engine
{

class ShaderProperties
{
public:
    void SetFloat(ShaderPropertyId property, float value);
    void SetVector(ShaderPropertyId property, const glm::vec4& value);
    void SetColor(ShaderPropertyId property, const glm::vec4& value) { SetVector(property, value); }
    void SetTexture(ShaderPropertyId property, std::shared_ptr<Texture> texture);

    // Missing values read as 0, (0, 0, 0, 0) and null.
    float GetFloat(ShaderPropertyId property) const;
    glm::vec4 GetVector(ShaderPropertyId property) const;
    glm::vec4 GetColor(ShaderPropertyId property) const { return GetVector(property); }
    std::shared_ptr<Texture> GetTexture(ShaderPropertyId property) const;

    bool HasProperty(ShaderPropertyId property) const;
    bool isEmpty() const { return m_Floats.empty() && m_Vectors.empty() && m_Textures.empty(); }
    // Unsets the value, whatever its kind.
    void Remove(ShaderPropertyId property);
    void Clear();
    // True when the one value set here is that float.
    bool HoldsOnly(int floatId) const
    {
        return m_Vectors.empty() && m_Textures.empty() && m_Floats.size() == 1 &&
               m_Floats[0].first == floatId;
    }

    // Null when the value is not set here, so callers can fall back to another set.
    const float* FindFloat(int id) const;
    const glm::vec4* FindVector(int id) const;
    const std::shared_ptr<Texture>* FindTexture(int id) const;

private:
    std::vector<std::pair<int, float>> m_Floats;
    std::vector<std::pair<int, glm::vec4>> m_Vectors;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> m_Textures;
};

} // namespace engine
