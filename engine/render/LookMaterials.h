#pragma once
// The materials of model looks, shared by every model built: equal looks with the same picture get one
// Material, so the renderer draws alike parts of different models together. Nothing changes a model's
// material once built (a per-renderer change goes in a property block), so sharing shows the same picture.
// A material no renderer holds any more is forgotten.
#include "engine/render/Material.h"
#include "engine/render/ModelDescription.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine
{

class LookMaterials
{
public:
    // `texture` is the picture found for the look's "texture" (null when it names none or none was found);
    // `name` names the material when it is made.
    static std::shared_ptr<Material> For(const ModelLook& look, const std::shared_ptr<Texture>& texture,
                                         const std::string& name);

private:
    struct Key
    {
        std::array<float, 9> numbers; // colour, emission, spin
        std::array<bool, 3> flags;    // transparent, unlit, blinking
        const Texture* texture;

        auto operator<=>(const Key&) const = default;
    };

    static Key KeyOf(const ModelLook& look, const Texture* texture);
    static std::shared_ptr<Material> Make(const ModelLook& look, const std::shared_ptr<Texture>& texture,
                                          const std::string& name);
    static std::map<Key, std::weak_ptr<Material>>& Known();
};

} // namespace engine
