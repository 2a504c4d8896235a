/*
 * Draws a new variant on each state entry, using a parameter name and count that Load has checked.
 */
#include "game/vehicle/RandomAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&)
{
    animator.SetInteger(parameter, engine::Random::Range(0, count));
}

bool RandomAnimation::Load(const nlohmann::json& fields, std::string& error)
{
    for (const auto& item : fields.items())
    {
        // A misspelt field fails the load instead of being ignored; "type" is accepted but not
        // read here.
        if (item.key() != "type" && item.key() != "parameter" && item.key() != "count")
        {
            error = "unknown field '" + item.key() + "'";
            return false;
        }
    }
    // A missing field becomes a null value and so fails the type check below.
    const nlohmann::json name = fields.value("parameter", nlohmann::json());
    if (!name.is_string())
    {
        error = "parameter: expected the name of an integer parameter";
        return false;
    }
    const nlohmann::json variants = fields.value("count", nlohmann::json());
    if (!variants.is_number_integer() || variants.get<int>() < 1)
    {
        error = "count: expected a whole number of at least 1";
        return false;
    }
    // Assigned only after both checks, so a failed load leaves the earlier values in place.
    parameter = name.get<std::string>();
    count = variants.get<int>();
    return true;
}
