#pragma once
// An oriented box: `center` and `size` in the object's local space, turned and scaled with the object.
#include "engine/physics/SizedCollider.h"

namespace engine
{

class BoxCollider final : public SizedCollider
{
public:
    ColliderShape shape() const override { return SizedShape(ColliderShapeKind::Box); }
};

} // namespace engine
