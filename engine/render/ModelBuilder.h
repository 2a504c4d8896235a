#pragma once
// Turns a ModelDescription into objects: a root object with one child per part (children of parts
// below them), each part with a shape getting a MeshRenderer. Parts of equal looks share one Material, in
// this model and across models (LookMaterials).
#include "engine/core/GameObject.h"
#include "engine/render/ModelDescription.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{

class ModelBuilder
{
public:
    // Finds a picture by the name a model gives in "texture"; answers null when there is none.
    using TextureSource = std::function<std::shared_ptr<Texture>(const std::string& name)>;

    // A template (an inactive-in-no-scene tree for Instantiate) named `name`.
    static std::unique_ptr<GameObject> BuildTemplate(const ModelDescription& model, const std::string& name,
                                                     const TextureSource& textures = {});
    // The same tree created in the scene being built (or the active one), under `parent` if given.
    static GameObject* Build(const ModelDescription& model, const std::string& name,
                             Transform* parent = nullptr, const TextureSource& textures = {});
};

} // namespace engine
