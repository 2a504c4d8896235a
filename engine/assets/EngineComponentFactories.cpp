/*
 * Ties component names in content to functions that add the component and fill it from its JSON
 * description. Register is the one entry point: it files the colliders and the model here, then
 * hands on to the user-interface and animator factories. Each function asks the reader for its
 * fields with a default, so an empty description still yields a usable collider.
 */
#include "engine/assets/EngineComponentFactories.h"

#include "engine/assets/AnimatorFactories.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/UiComponentFactories.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelDescription.h"

namespace engine
{
namespace
{
// Serves every collider that is given by centre and size; T needs SetCenter, SetSize and
// SetIsTrigger. With no fields the result is a solid 1 x 1 x 1 box around the object's origin.
template <class T> void RegisterBoxLike(const char* type)
{
    AssetFactories::RegisterComponent(type,
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* collider = object.AddComponent<T>();
                                          collider->SetCenter(fields.Vec3("center", glm::vec3(0.0f)));
                                          collider->SetSize(fields.Vec3("size", glm::vec3(1.0f)));
                                          collider->SetIsTrigger(fields.Bool("isTrigger", false));
                                      });
}

// A model made of primitives, built as a child object "Model" holding one object per part.
void ReadModel(GameObject& object, AssetReader& fields)
{
    // The answers are dropped on purpose: FromJson below reads the node directly, so without these
    // calls the reader would report both keys as ones nobody asked for.
    fields.Has("parts");
    fields.Has("materials");
    std::string error;
    const std::optional<ModelDescription> model =
        ModelDescription::FromJson(nlohmann::json(fields.node()), error);
    if (!model)
    {
        // A bad description is logged and builds nothing; the object itself stays, without a
        // model.
        fields.Error(error);
        return;
    }
    ModelBuilder::Build(*model, "Model", &object.transform());
}
} // namespace

void EngineComponentFactories::Register()
{
    RegisterBoxLike<BoxCollider>("BoxCollider");
    RegisterBoxLike<RampCollider>("RampCollider");
    AssetFactories::RegisterComponent("SphereCollider",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* collider = object.AddComponent<SphereCollider>();
                                          collider->SetCenter(fields.Vec3("center", glm::vec3(0.0f)));
                                          // Radius 0.5 gives a sphere 1 across, as wide as the
                                          // default box.
                                          collider->SetRadius(fields.Float("radius", 0.5f));
                                          collider->SetIsTrigger(fields.Bool("isTrigger", false));
                                      });
    AssetFactories::RegisterComponent("Model", ReadModel);
    AssetFactories::RegisterShorthand("parts", Shorthand{"Model", "parts", "Model"});
    UiComponentFactories::Register();
    AnimatorFactories::Register();
}

} // namespace engine
