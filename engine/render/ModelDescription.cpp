/*
 * Checks a JSON tree field by field and copies it into a ModelDescription, giving up at the first
 * value it does not accept. FromJson reads the named materials before the parts, because a part's
 * material is looked up among them as the part is read; Parts and Part then call each other down
 * the tree. A failed read returns false, which its callers pass straight up, while the message
 * stays in the caller's string with the path built on the way down. The half-filled model is then
 * dropped, so the result is a whole model or nothing.
 */
#include "engine/render/ModelDescription.h"

#include <array>
#include <charconv>
#include <string_view>

namespace engine
{
namespace
{
// LookField reads whatever is left after its own comparisons as "spin", so a name added here needs
// a branch there too, or its value would land in spin.
constexpr std::array<std::string_view, 7> k_LookFields = {"color", "emission", "texture", "transparent",
                                                          "unlit", "blinking", "spin"};
// PartField likewise takes "parts" as the remaining case without comparing it. Part tests the look
// fields first, so a name in both lists would not reach PartField.
constexpr std::array<std::string_view, 7> k_PartFields = {"name",  "shape",    "position", "rotation",
                                                          "scale", "material", "parts"};

bool IsOneOf(std::string_view key, const auto& fields)
{
    for (std::string_view field : fields)
    {
        if (key == field)
        {
            return true;
        }
    }
    return false;
}

// Reads one JSON value after another; the first failure is kept with the path of the field.
class Reader
{
public:
    // The string doubles as the failure flag, so it has to be empty when reading starts.
    explicit Reader(std::string& error) : m_Error(error) {}

    bool failed() const { return !m_Error.empty(); }

    // Returns false in both cases, so a reader can report and give up in one step with `return
    // Fail(...)` or `check || Fail(...)`.
    bool Fail(const std::string& path, const std::string& message)
    {
        if (!failed())
        {
            m_Error = path + ": " + message;
        }
        return false;
    }

    bool Color(const nlohmann::json& value, const std::string& path, glm::vec4& out)
    {
        static const std::string expected =
            "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with values from 0 to 1";
        if (value.is_string())
        {
            return HexColor(value.get<std::string>(), out) || Fail(path, expected);
        }
        if (!value.is_array() || value.size() < 3 || value.size() > 4)
        {
            return Fail(path, expected);
        }
        // Starting from 1 leaves alpha opaque when only three numbers are given: [0.1, 0.1, 0.1]
        // becomes (0.1, 0.1, 0.1, 1).
        glm::vec4 color(1.0f);
        for (size_t i = 0; i < value.size(); ++i)
        {
            if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f)
            {
                return Fail(path, expected);
            }
            color[static_cast<int>(i)] = value[i].get<float>();
        }
        out = color;
        return true;
    }

    // With numberAllowed a single number stands for all three axes, so a scale of 2 reads as (2,
    // 2, 2). Position and rotation leave it off and need the full list.
    bool Vector(const nlohmann::json& value, const std::string& path, glm::vec3& out,
                bool numberAllowed = false)
    {
        if (numberAllowed && value.is_number())
        {
            out = glm::vec3(value.get<float>());
            return true;
        }
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number())
        {
            return Fail(path, numberAllowed ? "expected a number or [x, y, z]" : "expected [x, y, z]");
        }
        out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        return true;
    }

    bool Bool(const nlohmann::json& value, const std::string& path, bool& out)
    {
        if (!value.is_boolean())
        {
            return Fail(path, "expected true or false");
        }
        out = value.get<bool>();
        return true;
    }

    bool Number(const nlohmann::json& value, const std::string& path, float& out)
    {
        if (!value.is_number())
        {
            return Fail(path, "expected a number");
        }
        out = value.get<float>();
        return true;
    }

    // Empty text is refused because Part takes an empty name or material to mean that the field
    // was not given.
    bool Text(const nlohmann::json& value, const std::string& path, std::string& out)
    {
        if (!value.is_string() || value.get<std::string>().empty())
        {
            return Fail(path, "expected a non-empty text");
        }
        out = value.get<std::string>();
        return true;
    }

    // Expects a key from k_LookFields. Look and Part both check that before calling, which is why
    // the last line needs no comparison.
    bool LookField(const std::string& key, const nlohmann::json& value, const std::string& path,
                   ModelLook& look)
    {
        if (key == "color")
        {
            return Color(value, path, look.color);
        }
        if (key == "emission")
        {
            return Color(value, path, look.emission);
        }
        if (key == "texture")
        {
            return Text(value, path, look.texture);
        }
        if (key == "transparent")
        {
            return Bool(value, path, look.transparent);
        }
        if (key == "unlit")
        {
            return Bool(value, path, look.unlit);
        }
        if (key == "blinking")
        {
            return Bool(value, path, look.blinking);
        }
        return Number(value, path, look.spin);
    }

    // Fields that are absent keep the value `look` came with, so an empty object is valid and
    // gives the default look.
    bool Look(const nlohmann::json& value, const std::string& path, ModelLook& look)
    {
        if (!value.is_object())
        {
            return Fail(path, "expected an object of colour fields");
        }
        for (const auto& [key, field] : value.items())
        {
            if (!IsOneOf(key, k_LookFields))
            {
                return Fail(path + "." + key, "unknown field");
            }
            if (!LookField(key, field, path + "." + key, look))
            {
                return false;
            }
        }
        return true;
    }

    bool Part(const nlohmann::json& value, const std::string& path, size_t index,
              const std::map<std::string, ModelLook>& materials, ModelPart& part)
    {
        if (!value.is_object())
        {
            return Fail(path, "expected an object");
        }
        // Remembers that a look field appeared at all. Comparing part.look with a default one
        // would not do, since a field may spell out the default value.
        bool hasOwnLook = false;
        // nlohmann::json keeps the keys of an object sorted, so when a part has several mistakes
        // the one reported is the first by name, not by place in the text.
        for (const auto& [key, field] : value.items())
        {
            const std::string fieldPath = path + "." + key;
            if (IsOneOf(key, k_LookFields))
            {
                hasOwnLook = true;
                if (!LookField(key, field, fieldPath, part.look))
                {
                    return false;
                }
            }
            else if (!IsOneOf(key, k_PartFields))
            {
                return Fail(fieldPath, "unknown field");
            }
            else if (!PartField(key, field, fieldPath, materials, part))
            {
                return false;
            }
        }
        // Tested after the loop because "color" and "material" are met one after the other, and
        // neither alone shows the conflict.
        if (hasOwnLook && !part.material.empty())
        {
            return Fail(path, "give either \"material\" or colour fields, not both");
        }
        // Waits for the loop to end, when the shape is known. A nameless part without a shape at
        // index 2 becomes "group2". The index starts again in each list, so default names can
        // repeat across the tree.
        if (part.name.empty())
        {
            part.name =
                std::string(part.shape ? PrimitiveMesh::Name(*part.shape) : "group") + std::to_string(index);
        }
        return true;
    }

    bool PartField(const std::string& key, const nlohmann::json& value, const std::string& path,
                   const std::map<std::string, ModelLook>& materials, ModelPart& part)
    {
        if (key == "name")
        {
            return Text(value, path, part.name);
        }
        if (key == "shape")
        {
            PrimitiveType shape{};
            if (!value.is_string() || !PrimitiveMesh::FromName(value.get<std::string>(), shape))
            {
                return Fail(path,
                            "expected one of box, wedge, cylinder, sphere, capsule, plane, cone, torus");
            }
            part.shape = shape;
            return true;
        }
        if (key == "position")
        {
            return Vector(value, path, part.position);
        }
        if (key == "rotation")
        {
            return Vector(value, path, part.rotation);
        }
        if (key == "scale")
        {
            return Vector(value, path, part.scale, true);
        }
        if (key == "material")
        {
            if (!Text(value, path, part.material))
            {
                return false;
            }
            // The map holds just this model's own materials. A description that FromJson returns
            // therefore names no material that it lacks.
            return materials.contains(part.material) ||
                   Fail(path, "no material named \"" + part.material + "\" in \"materials\"");
        }
        return Parts(value, path, materials, part.parts);
    }

    // An empty list passes here, so a nested "parts": [] is allowed; FromJson itself demands at
    // least one part at the top level.
    bool Parts(const nlohmann::json& value, const std::string& path,
               const std::map<std::string, ModelLook>& materials, std::vector<ModelPart>& out)
    {
        if (!value.is_array())
        {
            return Fail(path, "expected a list of parts");
        }
        for (size_t i = 0; i < value.size(); ++i)
        {
            ModelPart part;
            // The path grows with the depth, giving for example "parts[2].parts[0]", to which Part
            // adds the field's name.
            if (!Part(value[i], path + "[" + std::to_string(i) + "]", i, materials, part))
            {
                return false;
            }
            out.push_back(std::move(part));
        }
        return true;
    }

private:
    // Returns false without a message; Color reports the failure, since it knows the path.
    static bool HexColor(const std::string& text, glm::vec4& out)
    {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        {
            return false;
        }
        glm::vec4 color(1.0f);
        // Channel n has its two digits at 1 + 2n. With 7 characters, channels 0 to 2 start at 1, 3
        // and 5, and channel 3 would start at 7, so the loop ends and alpha stays 1. With 9
        // characters, channel 3 reads the pair at 7.
        for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel)
        {
            unsigned value = 0;
            const char* begin = text.data() + 1 + channel * 2;
            const auto [end, problem] = std::from_chars(begin, begin + 2, value, 16);
            // from_chars stops at the first character that is no digit and still reports success,
            // so "5G" would pass as 5. Requiring `end` to lie behind both characters refuses it.
            if (problem != std::errc{} || end != begin + 2)
            {
                return false;
            }
            // Maps 0 to 255 onto 0 to 1: "FF" gives 1 and "80" gives 128 / 255, about 0.502.
            color[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
        }
        out = color;
        return true;
    }

    // Belongs to the caller of FromJson and must outlive the reader.
    std::string& m_Error;
};
} // namespace

std::optional<ModelDescription> ModelDescription::FromJson(const nlohmann::json& json, std::string& error)
{
    // A message left from an earlier read would count as a failure already, and Fail would keep it
    // in place of the new one.
    error.clear();
    Reader reader(error);
    if (!json.is_object())
    {
        reader.Fail("model", "expected an object with \"parts\"");
        return std::nullopt;
    }
    ModelDescription model;
    if (const auto materials = json.find("materials"); materials != json.end())
    {
        if (!materials->is_object())
        {
            reader.Fail("materials", "expected an object of named materials");
            return std::nullopt;
        }
        for (const auto& [name, look] : materials->items())
        {
            // The index operator creates the entry with the default look and Look fills it in
            // place. A half-read entry goes no further, because a failure discards the whole
            // model.
            if (!reader.Look(look, "materials." + name, model.materials[name]))
            {
                return std::nullopt;
            }
        }
    }
    const auto parts = json.find("parts");
    if (parts == json.end())
    {
        reader.Fail("parts", "missing: a model needs a list of parts");
        return std::nullopt;
    }
    if (!reader.Parts(*parts, "parts", model.materials, model.parts))
    {
        return std::nullopt;
    }
    if (model.parts.empty())
    {
        reader.Fail("parts", "a model needs at least one part");
        return std::nullopt;
    }
    return model;
}

} // namespace engine
