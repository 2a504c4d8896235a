#pragma once
// The small pop of the button effects: the object scales up, then to its resting size, each step taking
// `stepTime` seconds of real time (so it plays over a paused game too), then `done` runs. It dies with the
// object.
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

#include <functional>

class ButtonPop
{
public:
    static engine::Sequence Play(engine::Transform& place, const glm::vec3& up, const glm::vec3& rest,
                                 float stepTime, std::function<void()> done);
};
