/*
 * Chains two scale steps and a callback into one sequence and returns it, so the caller can kill
 * it early. A stepTime of 0.1 brings the callback after 0.2 s.
 */
#include "game/ui/ButtonPop.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

engine::Sequence ButtonPop::Play(engine::Transform& place, const glm::vec3& up, const glm::vec3& rest,
                                 float stepTime, std::function<void()> done)
{
    engine::Sequence pop = engine::Tweens::CreateSequence();
    pop.Append(engine::TransformTweens::ScaleLocal(place, up, stepTime))
        .Append(engine::TransformTweens::ScaleLocal(place, rest, stepTime))
        .AppendCallback(std::move(done))
        .SetRealTime()
        .SetTarget(place);
    return pop;
}
