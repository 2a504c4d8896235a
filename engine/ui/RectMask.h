#pragma once
// Clips the graphics below its object to its rectangle (a scroll view's viewport); they also stop
// catching the pointer outside it. Masks nest: a graphic is clipped by every mask above it.
#include "engine/core/Component.h"

namespace engine
{

class RectMask final : public Component
{
protected:
    void Awake() override;
};

} // namespace engine
