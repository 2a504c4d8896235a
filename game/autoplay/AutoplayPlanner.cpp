#include "game/autoplay/AutoplayPlanner.h"

#include <algorithm>

namespace
{
constexpr float k_ChangeCost = 0.5f;    // a pick-up is worth two lane changes
constexpr float k_LaterCost = 0.01f;    // per step a change is put off
constexpr float k_AvoidedCost = 100.0f; // a boost pad outweighs any pick-ups: the speed it gives costs runs
// A lane change put off is planned with steps in hand before a jump or slide in the lane it goes to: where
// such a move begins shifts a little from one look to the next, and a plan that keeps waiting for the last
// moment can see that moment pass.
constexpr int k_LaterChangeSpareSteps = 2;

float SpareFor(const AutoplayPlanner::Road& road, int step)
{
    return step > 0 ? static_cast<float>(k_LaterChangeSpareSteps) * road.stepLength : 0.0f;
}
} // namespace

bool AutoplayPlanner::Better(const Value& a, const Value& b)
{
    if (a.reach != b.reach)
    {
        return a.reach > b.reach;
    }
    return a.worth > b.worth;
}

bool AutoplayPlanner::MayBeBetter(Value arrived, float cost, const Value& best)
{
    arrived.worth -= cost;
    return Better(arrived, best);
}

bool AutoplayPlanner::Blocked(const Road& road, int lane, int fromStep, int toStep)
{
    // The car's front is somewhere within the step: the step's whole length counts.
    return road.lanes[static_cast<size_t>(lane)].blocked.Overlaps(
        static_cast<float>(fromStep) * road.stepLength, static_cast<float>(toStep + 1) * road.stepLength);
}

AutoplayPlanner::Value AutoplayPlanner::Across(const Road& road, const Table& value, int step, int lane,
                                               const Value& best)
{
    const int direction = lane == 0 ? 1 : -1;
    const int middle = lane + direction;
    const int target = middle + direction;
    const int arrive = std::min(step + road.acrossSteps, k_Steps);
    const float changesCost = 2.0f * (k_ChangeCost + k_LaterCost * static_cast<float>(step));
    if (!MayBeBetter(value[static_cast<size_t>(arrive)][static_cast<size_t>(target)], changesCost, best))
    {
        return Value{-1, 0.0f, 0};
    }
    const float near = static_cast<float>(step) * road.stepLength;
    const float arriveAt = static_cast<float>(arrive) * road.stepLength;
    const Lane& here = road.lanes[static_cast<size_t>(lane)];
    const Lane& between = road.lanes[static_cast<size_t>(middle)];
    const Lane& there = road.lanes[static_cast<size_t>(target)];
    const int leave = std::min(step + road.leaveSteps, k_Steps);
    const int enter = std::min(step + road.enterSteps, arrive);
    const int cross = std::min(step + road.crossSteps, arrive);
    const int farEnter = std::min(step + road.farEnterSteps, arrive);
    const bool raised = between.raised.Overlaps(near, arriveAt) || there.raised.Overlaps(near, arriveAt) ||
                        here.raised.Overlaps(near, arriveAt);
    if (raised || Blocked(road, lane, step, leave) || Blocked(road, middle, enter, cross) ||
        Blocked(road, target, farEnter, arrive) || between.locked.Overlaps(near, arriveAt) ||
        there.locked.Overlaps(near, arriveAt + SpareFor(road, step)))
    {
        return Value{-1, 0.0f, 0};
    }
    Value changed = value[static_cast<size_t>(arrive)][static_cast<size_t>(target)];
    const bool overPad = here.avoided.Overlaps(near, arriveAt) || between.avoided.Overlaps(near, arriveAt) ||
                         there.avoided.Overlaps(near, arriveAt);
    changed.worth -= (overPad ? k_AvoidedCost : 0.0f) + changesCost;
    changed.move = direction;
    return changed;
}

int AutoplayPlanner::FirstMove(const Road& road)
{
    // value[s][l]: the best from step s on, with the car's front at s in lane l.
    Table value{};
    for (int lane = 0; lane < k_Lanes; ++lane)
    {
        // Ending anywhere but the preferred lane counts as falling just short.
        const bool preferred = road.preferredLane < 0 || lane == road.preferredLane;
        value[k_Steps][static_cast<size_t>(lane)] = Value{preferred ? k_Steps : k_Steps - 1, 0.0f, 0};
    }
    for (int step = k_Steps - 1; step >= 0; --step)
    {
        const float near = static_cast<float>(step) * road.stepLength;
        const float far = near + road.stepLength;
        for (int lane = 0; lane < k_Lanes; ++lane)
        {
            Value& best = value[static_cast<size_t>(step)][static_cast<size_t>(lane)];
            if (Blocked(road, lane, step, step))
            {
                best = Value{step, 0.0f, 0};
                continue;
            }
            const Lane& here = road.lanes[static_cast<size_t>(lane)];
            best = value[static_cast<size_t>(step + 1)][static_cast<size_t>(lane)];
            best.worth += here.pickups.Overlaps(near, far) ? 1.0f : 0.0f;
            best.worth -= here.avoided.Overlaps(near, far) ? k_AvoidedCost : 0.0f;
            best.move = 0;
            // A change planned between two frames would come too late: the next chance is a frame on.
            if (near >= road.steeringEnds || step % std::max(road.frameSteps, 1) != 0)
            {
                continue;
            }
            const int arrive = std::min(step + road.changeSteps, k_Steps);
            const float arriveAt = static_cast<float>(arrive) * road.stepLength;
            for (int direction : {-1, 1})
            {
                const int target = lane + direction;
                if (target < 0 || target >= k_Lanes)
                {
                    continue;
                }
                // Of two plans alike, the one that changes sooner: conditions ahead only get worse.
                const float changeCost = k_ChangeCost + k_LaterCost * static_cast<float>(step);
                if (!MayBeBetter(value[static_cast<size_t>(arrive)][static_cast<size_t>(target)], changeCost,
                                 best))
                {
                    continue;
                }
                const Lane& there = road.lanes[static_cast<size_t>(target)];
                const int leave = std::min(step + road.leaveSteps, k_Steps);
                const int enter = std::min(step + road.enterSteps, arrive);
                // The car drives off raised ground sideways, but never climbs onto it: unless it is up
                // already and stays up until it is over the new lane, raised ground there is a wall (a ramp
                // ahead in its own lane does not lift it yet).
                const float enterAt = static_cast<float>(enter) * road.stepLength;
                const bool climbs =
                    there.raised.Overlaps(near, arriveAt) && !here.raised.Covers(near, enterAt);
                if (Blocked(road, lane, step, leave) || Blocked(road, target, enter, arrive) ||
                    there.locked.Overlaps(near, arriveAt + SpareFor(road, step)) || climbs)
                {
                    continue;
                }
                Value changed = value[static_cast<size_t>(arrive)][static_cast<size_t>(target)];
                // What the car drives over on the way across counts too; a pad spans its whole lane, so the
                // car is over it from the moment it leaves the middle of its own.
                const float leaveAt = static_cast<float>(leave) * road.stepLength;
                changed.worth -=
                    here.avoided.Overlaps(near, leaveAt) || there.avoided.Overlaps(near, arriveAt)
                        ? k_AvoidedCost
                        : 0.0f;
                changed.worth -= changeCost;
                changed.move = direction;
                if (Better(changed, best))
                {
                    best = changed;
                }
            }
            if (lane != 1)
            {
                const Value across = Across(road, value, step, lane, best);
                best = Better(across, best) ? across : best;
            }
        }
    }
    return value[0][static_cast<size_t>(std::clamp(road.currentLane, 0, k_Lanes - 1))].move;
}
