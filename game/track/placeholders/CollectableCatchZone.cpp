/*
 * Turns an object's box collider into a trigger zone reaching forward.
 */
#include "game/track/placeholders/CollectableCatchZone.h"

#include "engine/physics/BoxCollider.h"

void CollectableCatchZone::Prepare(engine::GameObject& object, float ahead)
{
    auto* zone = object.GetComponent<engine::BoxCollider>();
    if (zone == nullptr)
    {
        zone = object.AddComponent<engine::BoxCollider>();
    }
    zone->SetIsTrigger(true);
    zone->SetSize(glm::vec3(k_Across, k_Across, ahead));
    // A box extends both ways from its centre: for `ahead` 10, a centre at 5 spans z 0 to 10.
    zone->SetCenter(glm::vec3(0.0f, 0.0f, 0.5f * ahead));
}
