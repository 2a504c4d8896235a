#pragma once
// A wedge for ramps, inside the box `center` ± `size` / 2 of the object's local space: a flat bottom, a
// vertical face at the front (+z) of height size.y, and a slope that rises along +z from 0 at the back
// edge to size.y at the front edge. A car driving along +z runs up the slope and leaves at the top.
#include "engine/physics/SizedCollider.h"

namespace engine
{

class RampCollider final : public SizedCollider
{
public:
    ColliderShape shape() const override { return SizedShape(ColliderShapeKind::Ramp); }
};

} // namespace engine
