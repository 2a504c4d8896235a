#include "game/autoplay/AutoplayPlanner.h"

#include <algorithm>
#include <span>

namespace
{
constexpr float k_ChangeCost = 0.5f;    // a pick-up is worth two lane changes
constexpr float k_LaterCost = 0.01f;    // per step a change is put off
constexpr float k_AvoidedCost = 100.0f; // a boost pad outweighs any pick-ups: the speed it gives costs runs
// A lane change put off is planned with steps in hand before a jump or slide in the lane it goes to: where
// such a move begins shifts a little from one look to the next, and a plan that keeps waiting for the last
// moment can see that moment pass.
constexpr int k_LaterChangeSpareSteps = 2;

template <class Spans> std::span<const AutoplayPlanner::Span> Items(const Spans& spans)
{
    return std::span<const AutoplayPlanner::Span>(spans.items.data(), static_cast<size_t>(spans.count));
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

void AutoplayPlanner::IndexLanes(const Road& road, Lanes& lanes)
{
    // The step boundaries as the plan measures them, and the far ends of the stretches a change put off
    // must find unlocked.
    StepIndex::Positions boundary{};
    StepIndex::Positions withSpare{};
    const float spare = static_cast<float>(k_LaterChangeSpareSteps) * road.stepLength;
    for (size_t step = 0; step < boundary.size(); ++step)
    {
        boundary[step] = static_cast<float>(step) * road.stepLength;
        withSpare[step] = boundary[step] + spare;
    }
    for (size_t lane = 0; lane < lanes.size(); ++lane)
    {
        const Lane& spans = road.lanes[lane];
        LaneIndex& index = lanes[lane];
        index.blocked.Index(Items(spans.blocked), boundary, boundary);
        index.locked.Index(Items(spans.locked), boundary, boundary);
        index.lockedWithSpare.Index(Items(spans.locked), boundary, withSpare);
        index.raised.Index(Items(spans.raised), boundary, boundary);
        index.avoided.Index(Items(spans.avoided), boundary, boundary);
    }
}

bool AutoplayPlanner::Blocked(const LaneIndex& lane, int fromStep, int toStep)
{
    // The car's front is somewhere within the step: the step's whole length counts.
    return lane.blocked.Overlaps(fromStep, toStep + 1);
}

bool AutoplayPlanner::LockedOnArrival(const LaneIndex& there, int step, int arrive)
{
    // Put off, with steps in hand.
    return step > 0 ? there.lockedWithSpare.Overlaps(step, arrive) : there.locked.Overlaps(step, arrive);
}

AutoplayPlanner::Value AutoplayPlanner::Across(const Lanes& lanes, const Road& road, const Table& value,
                                               int step, int lane)
{
    const int direction = lane == 0 ? 1 : -1;
    const int middle = lane + direction;
    const int target = middle + direction;
    const int arrive = std::min(step + road.acrossSteps, k_Steps);
    const LaneIndex& here = lanes[static_cast<size_t>(lane)];
    const LaneIndex& between = lanes[static_cast<size_t>(middle)];
    const LaneIndex& there = lanes[static_cast<size_t>(target)];
    const int leave = std::min(step + road.leaveSteps, k_Steps);
    const int enter = std::min(step + road.enterSteps, arrive);
    const int cross = std::min(step + road.crossSteps, arrive);
    const int farEnter = std::min(step + road.farEnterSteps, arrive);
    const bool raised = between.raised.Overlaps(step, arrive) || there.raised.Overlaps(step, arrive) ||
                        here.raised.Overlaps(step, arrive);
    if (raised || Blocked(here, step, leave) || Blocked(between, enter, cross) ||
        Blocked(there, farEnter, arrive) || between.locked.Overlaps(step, arrive) ||
        LockedOnArrival(there, step, arrive))
    {
        return Value{-1, 0.0f, 0};
    }
    Value changed = value[static_cast<size_t>(arrive)][static_cast<size_t>(target)];
    const bool overPad = here.avoided.Overlaps(step, arrive) || between.avoided.Overlaps(step, arrive) ||
                         there.avoided.Overlaps(step, arrive);
    changed.worth -=
        (overPad ? k_AvoidedCost : 0.0f) + 2.0f * (k_ChangeCost + k_LaterCost * static_cast<float>(step));
    changed.move = direction;
    return changed;
}

int AutoplayPlanner::FirstMove(const Road& road)
{
    Lanes lanes;
    IndexLanes(road, lanes);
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
            const LaneIndex& index = lanes[static_cast<size_t>(lane)];
            if (Blocked(index, step, step))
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
            for (int direction : {-1, 1})
            {
                const int target = lane + direction;
                if (target < 0 || target >= k_Lanes)
                {
                    continue;
                }
                const LaneIndex& there = lanes[static_cast<size_t>(target)];
                const int leave = std::min(step + road.leaveSteps, k_Steps);
                const int enter = std::min(step + road.enterSteps, arrive);
                // The car drives off raised ground sideways, but never climbs onto it: unless it is up
                // already and stays up until it is over the new lane, raised ground there is a wall (a ramp
                // ahead in its own lane does not lift it yet).
                const bool climbs = there.raised.Overlaps(step, arrive) && !index.raised.Covers(step, enter);
                if (Blocked(index, step, leave) || Blocked(there, enter, arrive) ||
                    LockedOnArrival(there, step, arrive) || climbs)
                {
                    continue;
                }
                Value changed = value[static_cast<size_t>(arrive)][static_cast<size_t>(target)];
                // What the car drives over on the way across counts too; a pad spans its whole lane, so the
                // car is over it from the moment it leaves the middle of its own.
                changed.worth -= index.avoided.Overlaps(step, leave) || there.avoided.Overlaps(step, arrive)
                                     ? k_AvoidedCost
                                     : 0.0f;
                // Of two plans alike, the one that changes sooner: conditions ahead only get worse.
                changed.worth -= k_ChangeCost + k_LaterCost * static_cast<float>(step);
                changed.move = direction;
                if (Better(changed, best))
                {
                    best = changed;
                }
            }
            if (lane != 1)
            {
                const Value across = Across(lanes, road, value, step, lane);
                best = Better(across, best) ? across : best;
            }
        }
    }
    return value[0][static_cast<size_t>(std::clamp(road.currentLane, 0, k_Lanes - 1))].move;
}
