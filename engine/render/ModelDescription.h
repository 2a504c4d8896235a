#pragma once
// A model written as data: parts made of primitive shapes, each with a placement and a look, with
// optional named materials that several parts share. ModelBuilder turns a description into objects.
//
// {
//   "materials": { "paint": { "color": "#FF5533", "emission": "#000000" } },
//   "parts": [
//     { "name": "body", "shape": "box", "position": [0, 0.5, 0], "scale": [1, 0.5, 2], "material": "paint" },
//     { "name": "wheel", "shape": "cylinder", "position": [0.55, 0.25, 0.6], "rotation": [0, 0, 90],
//       "scale": [0.5, 0.2, 0.5], "color": [0.1, 0.1, 0.1] },
//     { "name": "pivot", "parts": [ { "shape": "sphere", "color": "#FFFFFF80", "transparent": true } ] }
//   ]
// }
//
// Part fields: "name" (default: the shape and the index), "shape" (box, wedge, cylinder, sphere,
// capsule, plane, cone, torus; none: an empty group), "position" [x, y, z], "rotation" [x, y, z] in
// degrees, "scale" a number or [x, y, z], "parts" (children), and either "material" (a name from
// "materials") or the look fields themselves. Look fields: "color" and "emission" ("#RRGGBB",
// "#RRGGBBAA" or [r, g, b(, a)] from 0 to 1), "texture" (a picture's name), "transparent", "unlit",
// "blinking" (takes part in "_BlinkingValue"), "spin" (degrees per second about the vertical axis).
// Other members of the top-level object are left for other readers (colliders, for instance).
#include "engine/render/PrimitiveMesh.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

struct ModelLook
{
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    std::string texture;
    bool transparent = false;
    bool unlit = false;
    bool blinking = false;
    float spin = 0.0f;

    bool operator==(const ModelLook&) const = default;
};

struct ModelPart
{
    std::string name;
    std::optional<PrimitiveType> shape; // none: an empty group
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // degrees
    glm::vec3 scale{1.0f};
    std::string material; // a name from the model's materials; empty: `look` applies
    ModelLook look;
    std::vector<ModelPart> parts;
};

struct ModelDescription
{
    std::map<std::string, ModelLook> materials;
    std::vector<ModelPart> parts;

    // Answers nothing and sets `error` to a message naming the field ("parts[2].scale: ...") when
    // the JSON is not a valid model. Logs nothing: the caller knows which asset it was reading.
    static std::optional<ModelDescription> FromJson(const nlohmann::json& json, std::string& error);
};

} // namespace engine
