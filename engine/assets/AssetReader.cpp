/*
 * Gives typed, checked access to one JSON node of an asset description. Getters find their value
 * through Field, which also notes the key as known. A missing field quietly gives the fallback,
 * null or an empty list; a value of the wrong type is reported through the builder and then
 * treated the same way. Object paths are walked from the reader's current object, while asset
 * names go to the builder, which may build that asset on the spot. ReportUnknownFields belongs
 * last, as it reports the keys that were not asked for before it.
 */
#include "engine/assets/AssetReader.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/core/GameObject.h"

#include <cstdlib>

namespace engine
{
namespace
{
// Accepts '#' with six digits (7 characters) or eight (9); the digit search starts at 1 to pass
// over the '#'.
bool IsHexColor(const std::string& text)
{
    if (text.size() != 7 && text.size() != 9)
    {
        return false;
    }
    if (text[0] != '#')
    {
        return false;
    }
    return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Turns two hex digits into 0..1: "80" is 128, and 128 / 255 is about 0.502. The text must have
// passed IsHexColor, as strtol's failures aren't noticed here.
float HexByte(const std::string& text, size_t at)
{
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

// `out` needs room for `maximum` floats. A shorter list leaves the caller's values in the
// remaining places, and a failure halfway leaves the earlier ones overwritten, so `out` is of no
// use after false.
bool ReadFloats(const Json& value, size_t minimum, size_t maximum, float* out)
{
    if (!value.is_array() || value.size() < minimum || value.size() > maximum)
    {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number())
        {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

GameObject* ChildNamed(const GameObject& parent, std::string_view name)
{
    for (const auto& child : parent.children())
    {
        if (child->name() == name)
        {
            return child.get();
        }
    }
    return nullptr;
}
} // namespace

// Keeps pointers to the builder, source and node, so all three must outlive the reader and its
// copies.
AssetReader::AssetReader(AssetBuilder& builder, const AssetSource& source, const Json& node, std::string path,
                         GameObject* object)
    : m_Builder(&builder), m_Source(&source), m_Node(&node), m_Path(std::move(path)), m_Object(object),
      m_Known(std::make_shared<std::set<std::string, std::less<>>>())
{
}

// Path "body" and key "mass" give "body.mass"; if either is empty, the other stands alone without
// a stray dot.
std::string AssetReader::FieldPath(std::string_view key) const
{
    if (m_Path.empty())
    {
        return std::string(key);
    }
    if (key.empty())
    {
        return m_Path;
    }
    return m_Path + "." + std::string(key);
}

void AssetReader::Error(std::string_view key, std::string_view message) const
{
    m_Builder->Error(*m_Source, FieldPath(key), message);
}

void AssetReader::Error(std::string_view message) const
{
    m_Builder->Error(*m_Source, m_Path, message);
}

const Json* AssetReader::Field(std::string_view key) const
{
    // The key is noted even when the field is absent, so asking for an optional field is enough to
    // make it known. The lookup first avoids making a string for a key already noted.
    if (m_Known->find(key) == m_Known->end())
    {
        m_Known->emplace(key);
    }
    if (!m_Node->is_object())
    {
        return nullptr;
    }
    const auto found = m_Node->find(key);
    // A field written as null is still found: Has says true, and the typed getters report a wrong
    // type.
    return found != m_Node->end() ? &*found : nullptr;
}

bool AssetReader::Has(std::string_view key) const
{
    return Field(key) != nullptr;
}

bool AssetReader::Require(std::string_view key) const
{
    if (Field(key) != nullptr)
    {
        return true;
    }
    Error(key, "missing");
    return false;
}

int AssetReader::Int(std::string_view key, int fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    // What counts is how the number is written: 3 passes, but 3.0 is parsed as a floating-point
    // number and refused.
    if (!value->is_number_integer())
    {
        Error(key, "expected a whole number");
        return fallback;
    }
    return value->get<int>();
}

float AssetReader::Float(std::string_view key, float fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_number())
    {
        Error(key, "expected a number");
        return fallback;
    }
    return value->get<float>();
}

bool AssetReader::Bool(std::string_view key, bool fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_boolean())
    {
        Error(key, "expected true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string AssetReader::String(std::string_view key, std::string fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_string())
    {
        Error(key, "expected a text");
        return fallback;
    }
    return value->get<std::string>();
}

glm::vec2 AssetReader::Vec2(std::string_view key, glm::vec2 fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    // A single number fills both parts, so 2 means (2, 2).
    if (value->is_number())
    {
        return glm::vec2(value->get<float>());
    }
    float xy[2] = {0, 0};
    if (!ReadFloats(*value, 2, 2, xy))
    {
        Error(key, "expected [x, y]");
        return fallback;
    }
    return glm::vec2(xy[0], xy[1]);
}

glm::vec3 AssetReader::Vec3(std::string_view key, glm::vec3 fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (value->is_number())
    {
        return glm::vec3(value->get<float>());
    }
    float xyz[3] = {0, 0, 0};
    if (!ReadFloats(*value, 3, 3, xyz))
    {
        Error(key, "expected [x, y, z]");
        return fallback;
    }
    return glm::vec3(xyz[0], xyz[1], xyz[2]);
}

glm::quat AssetReader::Rotation(std::string_view key, glm::quat fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    float xyz[3] = {0, 0, 0};
    if (!ReadFloats(*value, 3, 3, xyz))
    {
        Error(key, "expected angles in degrees [x, y, z]");
        return fallback;
    }
    // glm takes Euler angles in radians, hence the conversion: [0, 90, 0] is a quarter turn about
    // y, with w and y both about 0.707.
    return glm::quat(glm::radians(glm::vec3(xyz[0], xyz[1], xyz[2])));
}

glm::vec4 AssetReader::Color(std::string_view key, glm::vec4 fallback) const
{
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (value->is_string())
    {
        const std::string& text = value->get_ref<const std::string&>();
        // Text that isn't a hex colour falls through to ReadFloats, which refuses anything but a
        // list, so one error covers the bad forms.
        if (IsHexColor(text))
        {
            // In "#FF800080" the digits at 7 are "80", an alpha of about 0.502; "#FF8000" has none
            // and is opaque.
            const float alpha = text.size() == 9 ? HexByte(text, 7) : 1.0f;
            return glm::vec4(HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), alpha);
        }
    }
    // Alpha starts at 1 for a list of three. List values are taken as they are, not divided by
    // 255.
    float rgba[4] = {0, 0, 0, 1};
    if (!ReadFloats(*value, 3, 4, rgba))
    {
        Error(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return fallback;
    }
    return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::vector<int> AssetReader::Ints(std::string_view key) const
{
    std::vector<int> result;
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return result;
    }
    if (!value->is_array())
    {
        Error(key, "expected a list of whole numbers");
        return result;
    }
    // A bad item is reported with its index and skipped, so later ones move up: [1, "x", 3]
    // reports item [1] and gives {1, 3}.
    for (size_t i = 0; i < value->size(); ++i)
    {
        if (!(*value)[i].is_number_integer())
        {
            Error(std::string(key) + "[" + std::to_string(i) + "]", "expected a whole number");
            continue;
        }
        result.push_back((*value)[i].get<int>());
    }
    return result;
}

std::vector<std::string> AssetReader::Strings(std::string_view key) const
{
    std::vector<std::string> result;
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return result;
    }
    if (!value->is_array())
    {
        Error(key, "expected a list of texts");
        return result;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        if (!(*value)[i].is_string())
        {
            Error(std::string(key) + "[" + std::to_string(i) + "]", "expected a text");
            continue;
        }
        result.push_back((*value)[i].get<std::string>());
    }
    return result;
}

// Only builds the text, such as "unknown value 'Blue' (expected one of Red, Green)"; reporting it
// is left to the caller.
std::string AssetReader::EnumError(std::string_view name, std::span<const std::string_view> names) const
{
    std::string message = "unknown value '" + std::string(name) + "' (expected one of";
    for (size_t i = 0; i < names.size(); ++i)
    {
        message += (i == 0 ? " " : ", ") + std::string(names[i]);
    }
    return message + ")";
}

// Walks from the reader's object, one step per slash: "../door/handle" goes to the parent, then
// its child "door", then that one's child "handle". An empty path is the object itself and "/" is
// the root. Only objects already in the tree are found, so a child must be added before a path to
// it is read.
GameObject* AssetReader::ResolvePath(std::string_view key, const Json& value) const
{
    if (!value.is_string())
    {
        Error(key, "expected the path of an object of this asset");
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    GameObject* current = m_Object;
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/')
    {
        while (current != nullptr && current->parentObject() != nullptr)
        {
            current = current->parentObject();
        }
        rest.remove_prefix(1);
    }
    while (current != nullptr && !rest.empty())
    {
        const size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        // At the root, ".." gives null, which ends the loop and is reported below like a name that
        // isn't found.
        current = step == ".." ? current->parentObject() : step == "." ? current : ChildNamed(*current, step);
        // The last step needs its own case: npos + 1 wraps to 0, so substr would return the same
        // rest and the loop would not end by running out of steps.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (current == nullptr)
    {
        Error(key, "no object at the path '" + path + "'");
    }
    return current;
}

GameObject* AssetReader::ObjectAt(std::string_view key) const
{
    const Json* value = Field(key);
    return value != nullptr ? ResolvePath(key, *value) : nullptr;
}

// `resolve` gets the item's name without m_Path, such as "targets[2]", because Error adds the
// path. It reports its own failures and returns null; those items are left out, so the result can
// be shorter than the JSON list and its indices may differ.
template <class T, class Resolve>
std::vector<T*> AssetReader::ResolveList(std::string_view key, Resolve resolve) const
{
    std::vector<T*> result;
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return result;
    }
    if (!value->is_array())
    {
        Error(key, "expected a list [ ... ]");
        return result;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        if (T* found = resolve(std::string(key) + "[" + std::to_string(i) + "]", (*value)[i]))
        {
            result.push_back(found);
        }
    }
    return result;
}

std::vector<GameObject*> AssetReader::ObjectsAt(std::string_view key) const
{
    return ResolveList<GameObject>(key, [this](const std::string& item, const Json& value)
                                   { return ResolvePath(item, value); });
}

GameObject* AssetReader::ResolveTemplate(std::string_view key, const Json& value) const
{
    if (!value.is_string())
    {
        Error(key, "expected the name of an object asset");
        return nullptr;
    }
    return m_Builder->GetTemplate(value.get_ref<const std::string&>(), *this, key);
}

GameObject* AssetReader::Template(std::string_view key) const
{
    const Json* value = Field(key);
    return value != nullptr ? ResolveTemplate(key, *value) : nullptr;
}

std::vector<GameObject*> AssetReader::Templates(std::string_view key) const
{
    return ResolveList<GameObject>(key, [this](const std::string& item, const Json& value)
                                   { return ResolveTemplate(item, value); });
}

DataAsset* AssetReader::ResolveData(std::string_view key, const Json& value) const
{
    if (!value.is_string())
    {
        Error(key, "expected the name of a data asset");
        return nullptr;
    }
    return m_Builder->GetData(value.get_ref<const std::string&>(), *this, key);
}

DataAsset* AssetReader::Data(std::string_view key) const
{
    const Json* value = Field(key);
    return value != nullptr ? ResolveData(key, *value) : nullptr;
}

std::vector<DataAsset*> AssetReader::DataList(std::string_view key) const
{
    return ResolveList<DataAsset>(key, [this](const std::string& item, const Json& value)
                                  { return ResolveData(item, value); });
}

AssetReader AssetReader::Child(std::string_view key) const
{
    // Static because the returned reader keeps a pointer to its node. A missing child then reads
    // as an object with no fields, and callers need no null check.
    static const Json k_Empty = Json::object();
    const Json* value = Field(key);
    if (value != nullptr && !value->is_object())
    {
        Error(key, "expected an object { ... }");
        value = nullptr;
    }
    // The child has its own set of known keys, so it needs its own ReportUnknownFields call.
    return AssetReader(*m_Builder, *m_Source, value != nullptr ? *value : k_Empty, FieldPath(key), m_Object);
}

std::vector<AssetReader> AssetReader::Children(std::string_view key) const
{
    std::vector<AssetReader> result;
    const Json* value = Field(key);
    if (value == nullptr)
    {
        return result;
    }
    if (!value->is_array())
    {
        Error(key, "expected a list of objects [ {...}, ... ]");
        return result;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        const std::string itemPath = FieldPath(key) + "[" + std::to_string(i) + "]";
        if (!(*value)[i].is_object())
        {
            // itemPath already begins with m_Path, so this goes straight to the builder; the
            // reader's own Error would put the path in front twice.
            m_Builder->Error(*m_Source, itemPath, "expected an object { ... }");
            continue;
        }
        result.emplace_back(*m_Builder, *m_Source, (*value)[i], itemPath, m_Object);
    }
    return result;
}

// Reads the same node, but object paths now start at `object`. The copy shares the set of known
// keys, so a field read through it counts as known for this reader too.
AssetReader AssetReader::ForObject(GameObject* object) const
{
    AssetReader copy = *this;
    copy.m_Object = object;
    return copy;
}

// Call it after the last read, or fields still to be read are reported. `alsoKnown` lets through
// keys that were not asked for through this reader.
void AssetReader::ReportUnknownFields(std::initializer_list<std::string_view> alsoKnown) const
{
    if (!m_Node->is_object())
    {
        return;
    }
    for (const auto& [key, value] : m_Node->items())
    {
        bool known = m_Known->find(key) != m_Known->end();
        for (std::string_view extra : alsoKnown)
        {
            known = known || extra == key;
        }
        if (!known)
        {
            Error(key, "unknown field");
        }
    }
}

} // namespace engine
