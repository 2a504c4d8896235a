#pragma once
// What the car's two catch zones (the magnet, the multiplier) share: a box trigger over all lanes that
// reaches a distance ahead of the car, and the collectable an entering collider belongs to.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/track/run/SegmentController.h"

#include <cstdint>

class CollectableCatchZone
{
public:
    // Twice the road's width, in both directions across the track.
    static constexpr float k_Across =
        2.0f * SegmentController::numberOfLanes * SegmentController::laneTileWidth;

    // Finds the object's box collider, or adds one, and makes it a trigger from the object to `ahead` units
    // in front of it.
    static void Prepare(engine::GameObject& object, float ahead);

    // The component of kind T on the entering collider's object or above it, when that object is on a layer
    // of `layerMask`; else null.
    template <class T> static T* Caught(const engine::Collider& other, uint32_t layerMask)
    {
        T* found = other.gameObject().GetComponentInParent<T>();
        return found != nullptr && engine::LayerMask::Contains(layerMask, found->gameObject().layer())
                   ? found
                   : nullptr;
    }
};
