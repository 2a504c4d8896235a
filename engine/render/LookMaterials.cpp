/*
 * Turns a look and its picture into a material through a static map of weak pointers. For() builds
 * a key from the look's values and the picture's address, then returns the live material under
 * that key or makes one and records it. The map keeps no material alive; the shared pointers
 * handed out do.
 */
#include "engine/render/LookMaterials.h"

namespace engine
{

std::shared_ptr<Material> LookMaterials::For(const ModelLook& look, const std::shared_ptr<Texture>& texture,
                                             const std::string& name)
{
    auto& known = Known();
    const Key key = KeyOf(look, texture.get());
    if (auto found = known.find(key); found != known.end())
    {
        if (std::shared_ptr<Material> material = found->second.lock())
        {
            return material;
        }
    }
    // Swept only on a miss, so a hit stays a plain lookup. An expired entry under this same key
    // goes too, before the new one is stored.
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<Material> material = Make(look, texture, name);
    known[key] = material;
    return material;
}

LookMaterials::Key LookMaterials::KeyOf(const ModelLook& look, const Texture* texture)
{
    const glm::vec4& c = look.color;
    const glm::vec4& e = look.emission;
    // The picture counts by address, so two textures with equal pixels give two materials.
    return Key{{c.r, c.g, c.b, c.a, e.r, e.g, e.b, e.a, look.spin},
               {look.transparent, look.unlit, look.blinking},
               texture};
}

std::shared_ptr<Material> LookMaterials::Make(const ModelLook& look, const std::shared_ptr<Texture>& texture,
                                              const std::string& name)
{
    auto material = Material::Create(look.color, name);
    material->SetColor(ShaderIds::k_EmissionColor, look.emission);
    material->SetBlendMode(look.transparent ? BlendMode::Transparent : BlendMode::Opaque);
    material->SetLit(!look.unlit);
    if (look.blinking)
    {
        material->SetFloat(ShaderIds::k_Blinking, 1.0f);
    }
    if (look.spin != 0.0f)
    {
        material->SetFloat(ShaderIds::k_SpinSpeed, look.spin);
    }
    if (texture)
    {
        material->SetMainTexture(texture);
    }
    return material;
}

std::map<LookMaterials::Key, std::weak_ptr<Material>>& LookMaterials::Known()
{
    static std::map<Key, std::weak_ptr<Material>> known;
    return known;
}

} // namespace engine
