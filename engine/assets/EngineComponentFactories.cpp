#include "engine/assets/EngineComponentFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine
{
namespace
{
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
                                          collider->SetRadius(fields.Float("radius", 0.5f));
                                          collider->SetIsTrigger(fields.Bool("isTrigger", false));
                                      });
}

} // namespace engine
