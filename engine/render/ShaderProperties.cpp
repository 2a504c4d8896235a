/*
 * Stores shader values in three flat lists of id and value pairs, one per kind, searched from the
 * front. The setters overwrite an id's entry or append one, and the Find methods answer a pointer
 * to the stored value or null. The Get methods build on those and turn null into a zero value.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>

namespace engine
{
namespace
{
template <class Value> auto FindIn(std::vector<std::pair<int, Value>>& list, int id)
{
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

// The answer points into the list itself, so it holds only until that list changes: an append may
// move the entries and an erase shifts the later ones.
template <class Value> const Value* FindConst(const std::vector<std::pair<int, Value>>& list, int id)
{
    for (const auto& entry : list)
    {
        if (entry.first == id)
        {
            return &entry.second;
        }
    }
    return nullptr;
}

template <class Value> void Erase(std::vector<std::pair<int, Value>>& list, int id)
{
    if (auto found = FindIn(list, id); found != list.end())
    {
        list.erase(found);
    }
}

// Keeps at most one entry per id in a list. Erase relies on that when it removes just the first
// match, and so does HoldsOnly when it takes a size of 1 to mean one value.
template <class Value> void Assign(std::vector<std::pair<int, Value>>& list, int id, Value value)
{
    if (auto found = FindIn(list, id); found != list.end())
    {
        found->second = std::move(value);
    }
    else
    {
        list.emplace_back(id, std::move(value));
    }
}
} // namespace

void ShaderProperties::SetFloat(ShaderPropertyId property, float value)
{
    Assign(m_Floats, property.id(), value);
}

void ShaderProperties::SetVector(ShaderPropertyId property, const glm::vec4& value)
{
    Assign(m_Vectors, property.id(), value);
}

void ShaderProperties::SetTexture(ShaderPropertyId property, std::shared_ptr<Texture> texture)
{
    Assign(m_Textures, property.id(), std::move(texture));
}

float ShaderProperties::GetFloat(ShaderPropertyId property) const
{
    const float* value = FindFloat(property.id());
    return value != nullptr ? *value : 0.0f;
}

glm::vec4 ShaderProperties::GetVector(ShaderPropertyId property) const
{
    const glm::vec4* value = FindVector(property.id());
    return value != nullptr ? *value : glm::vec4(0.0f);
}

// Answers null both for a texture that isn't set and for one set to null. HasProperty tells them
// apart, because a stored null still has an entry.
std::shared_ptr<Texture> ShaderProperties::GetTexture(ShaderPropertyId property) const
{
    const std::shared_ptr<Texture>* value = FindTexture(property.id());
    return value != nullptr ? *value : nullptr;
}

bool ShaderProperties::HasProperty(ShaderPropertyId property) const
{
    const int id = property.id();
    return FindFloat(id) != nullptr || FindVector(id) != nullptr || FindTexture(id) != nullptr;
}

// Each setter touches only its own list, so one id can hold a float, a vector and a texture at
// once; that is why all three are searched. An id that isn't set changes nothing.
void ShaderProperties::Remove(ShaderPropertyId property)
{
    Erase(m_Floats, property.id());
    Erase(m_Vectors, property.id());
    Erase(m_Textures, property.id());
}

void ShaderProperties::Clear()
{
    m_Floats.clear();
    m_Vectors.clear();
    m_Textures.clear();
}

const float* ShaderProperties::FindFloat(int id) const
{
    return FindConst(m_Floats, id);
}

const glm::vec4* ShaderProperties::FindVector(int id) const
{
    return FindConst(m_Vectors, id);
}

const std::shared_ptr<Texture>* ShaderProperties::FindTexture(int id) const
{
    return FindConst(m_Textures, id);
}

} // namespace engine
