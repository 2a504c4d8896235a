#pragma once
// Reads the fields of one JSON node of an asset. Every problem is logged with the file, the asset and the
// field it concerns, and the reader answers the fallback, so one bad value never stops a bundle from loading.
// Keys a factory never asked for are reported too: in hand-written content they are nearly always typos.
#include "engine/assets/Json.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class AssetBuilder;
class DataAsset;
class GameObject;

// Where a description came from, for messages.
struct AssetSource
{
    std::string file;
    std::string asset;
};

template <class E> using EnumNames = std::span<const std::pair<std::string_view, E>>;

class AssetReader
{
public:
    AssetReader(AssetBuilder& builder, const AssetSource& source, const Json& node, std::string path,
                GameObject* object = nullptr);

    const Json& node() const { return *m_Node; }
    const std::string& path() const { return m_Path; }
    const AssetSource& source() const { return *m_Source; }
    AssetBuilder& builder() const { return *m_Builder; }
    // The object whose component is being read; object paths are relative to it.
    GameObject* object() const { return m_Object; }

    bool Has(std::string_view key) const;
    // Logs "missing" when the key is absent.
    bool Require(std::string_view key) const;

    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    // [x, y]; a single number stands for both.
    glm::vec2 Vec2(std::string_view key, glm::vec2 fallback) const;
    // [x, y, z]; a single number stands for all three.
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback) const;
    // Euler angles in degrees, [x, y, z].
    glm::quat Rotation(std::string_view key, glm::quat fallback) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components from 0 to 1.
    glm::vec4 Color(std::string_view key, glm::vec4 fallback) const;
    std::vector<int> Ints(std::string_view key) const;
    std::vector<std::string> Strings(std::string_view key) const;

    // An enumeration written by name.
    template <class E> E Enum(std::string_view key, E fallback, EnumNames<E> names) const;
    template <class E> std::vector<E> Enums(std::string_view key, EnumNames<E> names) const;

    // An object of the asset named by a path relative to object(): "Body/Wheel", "../Lane", "/" for the root.
    GameObject* ObjectAt(std::string_view key) const;
    std::vector<GameObject*> ObjectsAt(std::string_view key) const;
    // Template assets of the same bundle, by asset name.
    GameObject* Template(std::string_view key) const;
    std::vector<GameObject*> Templates(std::string_view key) const;

    // A data asset of the same bundle, by asset name.
    DataAsset* Data(std::string_view key) const;
    std::vector<DataAsset*> DataList(std::string_view key) const;

    // A nested JSON object (an empty one when absent) and the items of an array of objects.
    AssetReader Child(std::string_view key) const;
    std::vector<AssetReader> Children(std::string_view key) const;
    // The same node read for another object (a component reads the fields of its own description).
    AssetReader ForObject(GameObject* object) const;

    void Error(std::string_view key, std::string_view message) const;
    void Error(std::string_view message) const;
    // Logs every key that no one asked for, apart from those named here.
    void ReportUnknownFields(std::initializer_list<std::string_view> alsoKnown = {}) const;
    std::string FieldPath(std::string_view key) const;

private:
    const Json* Field(std::string_view key) const;
    std::string EnumError(std::string_view name, std::span<const std::string_view> names) const;
    template <class E>
    bool ParseEnum(const Json& value, std::string_view key, EnumNames<E> names, E& out) const;
    GameObject* ResolvePath(std::string_view key, const Json& value) const;
    GameObject* ResolveTemplate(std::string_view key, const Json& value) const;
    DataAsset* ResolveData(std::string_view key, const Json& value) const;
    template <class T, class Resolve>
    std::vector<T*> ResolveList(std::string_view key, Resolve resolve) const;

    AssetBuilder* m_Builder;
    const AssetSource* m_Source;
    const Json* m_Node;
    std::string m_Path;
    GameObject* m_Object;
    std::shared_ptr<std::set<std::string, std::less<>>> m_Known;
};

template <class E>
bool AssetReader::ParseEnum(const Json& value, std::string_view key, EnumNames<E> names, E& out) const
{
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        for (const auto& [name, enumerator] : names)
        {
            if (name == text)
            {
                out = enumerator;
                return true;
            }
        }
        std::vector<std::string_view> known;
        for (const auto& entry : names)
        {
            known.push_back(entry.first);
        }
        Error(key, EnumError(text, known));
        return false;
    }
    Error(key, "expected the name of a value");
    return false;
}

template <class E> E AssetReader::Enum(std::string_view key, E fallback, EnumNames<E> names) const
{
    const Json* value = Field(key);
    E result = fallback;
    if (value != nullptr && !ParseEnum(*value, key, names, result))
    {
        return fallback;
    }
    return result;
}

template <class E> std::vector<E> AssetReader::Enums(std::string_view key, EnumNames<E> names) const
{
    std::vector<E> result;
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return result;
    }
    if (!value->is_array())
    {
        Error(key, "expected a list of names");
        return result;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        E item{};
        if (ParseEnum((*value)[i], std::string(key) + "[" + std::to_string(i) + "]", names, item))
        {
            result.push_back(item);
        }
    }
    return result;
}

} // namespace engine
