/*
 * Builds a tree of game objects from a model description. Both entry points make a root, then a
 * short-lived PartBuilder walks the parts depth first, creating an object for each and a renderer
 * for those with a shape. Two caches, by material name and by look, last for one build; what they
 * lack comes from LookMaterials, which shares between models.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/core/Log.h"
#include "engine/render/LookMaterials.h"
#include "engine/render/MeshRenderer.h"

#include <map>

namespace engine
{
namespace
{
class PartBuilder
{
public:
    PartBuilder(const ModelDescription& model, const std::string& modelName,
                const ModelBuilder::TextureSource& textures)
        : m_Model(model), m_ModelName(modelName), m_Textures(textures)
    {
    }

    // `scale`: the parent's size in the model, for how finely a part is cut.
    void AddParts(const std::vector<ModelPart>& parts, Transform& parent,
                  const glm::vec3& scale = glm::vec3(1.0f))
    {
        for (const ModelPart& part : parts)
        {
            // Multiplied down the tree for the choice of mesh only; the transform gets the part's
            // own scale. A part of scale 0.5 under one of scale 2 asks for a mesh of size 1, yet
            // its local scale stays 0.5.
            const glm::vec3 size = scale * part.scale;
            GameObject* object = GameObject::Create(part.name, &parent);
            Transform& placement = object->transform();
            placement.SetLocalPosition(part.position);
            placement.SetLocalEulerAngles(part.rotation);
            placement.SetLocalScale(part.scale);
            if (part.shape)
            {
                object->AddComponent<MeshRenderer>(PrimitiveMesh::Get(*part.shape, size), MaterialFor(part));
            }
            // Runs for a part without a shape too, so a part can serve purely as a group that
            // places its children.
            AddParts(part.parts, placement, size);
        }
    }

private:
    std::shared_ptr<Material> MaterialFor(const ModelPart& part)
    {
        // Within a model each look is resolved once (its missing picture reported once); across models
        // equal looks share a material.
        if (part.material.empty())
        {
            for (const auto& [look, material] : m_ByLook)
            {
                if (look == part.look)
                {
                    return material;
                }
            }
            return m_ByLook.emplace_back(part.look, MakeMaterial(part.look, part.name)).second;
        }
        std::shared_ptr<Material>& shared = m_Shared[part.material];
        if (!shared)
        {
            // at() throws when the model has no material of this name, so the build stops there.
            shared = MakeMaterial(m_Model.materials.at(part.material), part.material);
        }
        return shared;
    }

    std::shared_ptr<Material> MakeMaterial(const ModelLook& look, const std::string& name)
    {
        std::shared_ptr<Texture> texture;
        if (!look.texture.empty())
        {
            // An unset source counts as not found: the error is logged and the material is made
            // without a picture.
            texture = m_Textures ? m_Textures(look.texture) : nullptr;
            if (!texture)
            {
                Log::Error("Model '" + m_ModelName + "': can't find the texture '" + look.texture + "' of '" +
                           name + "'");
            }
        }
        return LookMaterials::For(look, texture, name);
    }

    // Held by reference, so the description, name and source must outlive the builder; both entry
    // points use it as a temporary within one statement.
    const ModelDescription& m_Model;
    const std::string& m_ModelName;
    const ModelBuilder::TextureSource& m_Textures;
    std::map<std::string, std::shared_ptr<Material>> m_Shared;
    std::vector<std::pair<ModelLook, std::shared_ptr<Material>>> m_ByLook;
};
} // namespace

std::unique_ptr<GameObject> ModelBuilder::BuildTemplate(const ModelDescription& model,
                                                        const std::string& name,
                                                        const TextureSource& textures)
{
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate(name);
    PartBuilder(model, name, textures).AddParts(model.parts, root->transform());
    return root;
}

GameObject* ModelBuilder::Build(const ModelDescription& model, const std::string& name, Transform* parent,
                                const TextureSource& textures)
{
    GameObject* root = GameObject::Create(name, parent);
    PartBuilder(model, name, textures).AddParts(model.parts, root->transform());
    return root;
}

} // namespace engine
