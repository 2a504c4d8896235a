#include "game/autoplay/AutoplayLookout.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
constexpr uint32_t k_ObstacleMask = engine::LayerMask::Bit(engine::LayerMask::k_Obstacle);
// What the car stands on: the road, ramps and platform tops.
constexpr uint32_t k_GroundMask = engine::LayerMask::Bit(engine::LayerMask::k_Walkable);
constexpr uint32_t k_CollectableMask = engine::LayerMask::Bit(engine::LayerMask::k_Collectable);
constexpr uint32_t k_TriggerMask = engine::LayerMask::Bit(engine::LayerMask::k_Trigger);
constexpr uint32_t k_SurveyMask = k_ObstacleMask | k_GroundMask | k_CollectableMask | k_TriggerMask;
constexpr float k_RoadHalfWidth = 1.5f * SegmentController::laneTileWidth;
constexpr float k_QueryHeight = 8.0f;
constexpr float k_GroundProbeHeight = 8.0f;
// Clearances kept between the car's box and what it passes over or under.
constexpr float k_OverMargin = 0.3f;
constexpr float k_UnderMargin = 0.06f;
constexpr float k_TouchMargin = 0.03f;
constexpr float k_StepHeight = 0.3f; // ground higher than this above the road is a ramp or a platform
constexpr float k_JumpClearance = 0.15f;
constexpr float k_LeadMargin = 1.0f;   // travel to spare before a jump or a slide begins
constexpr float k_TakeOffSpare = 1.5f; // travel a jump keeps in hand before its latest take-off
constexpr float k_BlockMargin = 0.2f;
// The physics counts what a move sweeps past as touched: one frame's travel more on each side.
constexpr float k_SweptFrame = 1.0f / 60.0f;
// Anything taller is driven around even when a jump could clear it: the window at the top is too short to
// hit.
constexpr float k_HighestJumpedObstacle = 2.0f;
// Faster than anything on the track moves: a jump this big is the world shifting back to the origin.
constexpr float k_MaxObstacleSpeed = 60.0f;
} // namespace

float AutoplayLookout::LaneX(int lane)
{
    return SegmentController::laneTileWidth * static_cast<float>(lane - SegmentController::numberOfLanes / 2);
}

void AutoplayLookout::Survey(const Car& car, float horizon)
{
    const float from = car.position.z - car.halfDepth;
    const float halfDepth = 0.5f * (horizon + 2.0f * car.halfDepth);
    const glm::vec3 center(0.0f, 0.5f * k_QueryHeight, from + halfDepth);
    const glm::vec3 extents(k_RoadHalfWidth, 0.5f * k_QueryHeight, halfDepth);
    const int found = engine::Physics::OverlapBounds(center, extents, m_Found, k_SurveyMask);
    m_SurveyedCount = 0;
    for (int i = 0; i < found; ++i)
    {
        const engine::Collider* collider = m_Found[static_cast<size_t>(i)];
        m_Surveyed[static_cast<size_t>(m_SurveyedCount++)] =
            Surveyed{collider, collider->bounds(), engine::LayerMask::Bit(collider->gameObject().layer())};
    }
}

template <class Visit>
void AutoplayLookout::ForEach(int lane, float fromZ, float toZ, uint32_t layerMask, Visit visit)
{
    const float x = LaneX(lane);
    for (int i = 0; i < m_SurveyedCount; ++i)
    {
        const Surveyed& seen = m_Surveyed[static_cast<size_t>(i)];
        const glm::vec3 low = seen.bounds.min();
        const glm::vec3 high = seen.bounds.max();
        if ((seen.layerBit & layerMask) != 0 && low.x < x + k_LaneHalfWidth && high.x > x - k_LaneHalfWidth &&
            low.z < toZ && high.z > fromZ)
        {
            visit(seen);
        }
    }
}

float AutoplayLookout::GroundHeight(float x, float z)
{
    // The obstacles ahead are measured again every frame, at the same places until they are reached.
    const uint64_t revision = engine::Physics::Revision(k_GroundMask);
    const uint32_t xBits = std::bit_cast<uint32_t>(x);
    const uint32_t zBits = std::bit_cast<uint32_t>(z);
    for (const GroundSample& sample : m_Ground)
    {
        if (sample.known && sample.revision == revision && sample.x == xBits && sample.z == zBits)
        {
            return sample.height;
        }
    }
    const int hits = engine::Physics::Raycast(glm::vec3(x, k_GroundProbeHeight, z),
                                              glm::vec3(0.0f, -1.0f, 0.0f), k_GroundProbeHeight + 1.0f,
                                              k_GroundMask, m_Hit, engine::QueryTriggerInteraction::Ignore);
    const float height = hits > 0 ? m_Hit[0].point.y : 0.0f;
    m_Ground[static_cast<size_t>(m_NextGround)] = GroundSample{true, xBits, zBits, revision, height};
    m_NextGround = (m_NextGround + 1) % k_GroundSamples;
    return height;
}

AutoplayLookout::Obstacle AutoplayLookout::Scan(int lane, const Car& car, float horizon, float steeringEnds,
                                                AutoplayPlanner::Lane& plan)
{
    plan = AutoplayPlanner::Lane{};
    const int count = Gather(lane, car, horizon);
    const Obstacle nearest = Schedule(car, steeringEnds, count, plan);
    AddGround(lane, car, horizon, plan);
    AddPickupsAndBoosts(lane, car, horizon, plan);
    return nearest;
}

int AutoplayLookout::Gather(int lane, const Car& car, float horizon)
{
    const float front = car.position.z + car.halfDepth;
    const float boxDepth = 2.0f * car.halfDepth;
    int count = 0;
    ForEach(lane, car.position.z - car.halfDepth, front + horizon, k_ObstacleMask,
            [&](const Surveyed& seen)
            {
                const Obstacle obstacle = Measure(seen, LaneX(lane), car);
                if (obstacle.need == Need::Nothing || obstacle.distance < -(obstacle.depth + boxDepth) ||
                    count >= k_MaxObstacles)
                {
                    return;
                }
                // Where the car's front meets it and where its back leaves it, in the car's own travel: a
                // mover comes faster.
                const float scale = car.speed / std::max(obstacle.closingSpeed, 0.1f);
                Ahead ahead{obstacle, obstacle.distance * scale, 0.0f};
                ahead.leave = ahead.meet + (obstacle.depth + boxDepth) * scale;
                // Kept in the order the car meets them.
                int at = count++;
                while (at > 0 && m_Ahead[static_cast<size_t>(at - 1)].meet > ahead.meet)
                {
                    m_Ahead[static_cast<size_t>(at)] = m_Ahead[static_cast<size_t>(at - 1)];
                    --at;
                }
                m_Ahead[static_cast<size_t>(at)] = ahead;
            });
    return count;
}

AutoplayLookout::Obstacle AutoplayLookout::Schedule(const Car& car, float steeringEnds, int count,
                                                    AutoplayPlanner::Lane& plan) const
{
    Obstacle nearest;
    float nextJumpFrom = car.airborneFor; // the car can take off again once it is down
    float lastJump = -std::numeric_limits<float>::max();
    // Where the slide under the last slide obstacle must have begun by, and whether that obstacle is the
    // nearest; none once anything else comes between. A slide now running covers what it reaches over.
    std::optional<float> slideFrom;
    if (car.slideLeft > 0.0f)
    {
        slideFrom = car.slideLeft - car.slideLength;
    }
    bool slideForNearest = false;
    // The soonest the last slide planned (or the one running) can be over: a slide cannot be renewed while it
    // lasts, so the next one can be under way only a rearm later.
    float slideOver = car.slideLeft;
    for (int i = 0; i < count; ++i)
    {
        const Ahead& ahead = m_Ahead[static_cast<size_t>(i)];
        Obstacle planned = ahead.obstacle;
        if (planned.need != Need::Slide && planned.need != Need::Nothing)
        {
            slideFrom.reset();
        }
        bool blocked = planned.need == Need::OtherLane || ahead.meet - k_LeadMargin >= steeringEnds;
        if (!blocked && planned.need == Need::Jump && car.jump == nullptr)
        {
            blocked = true; // nothing to plan a jump with
        }
        else if (!blocked && planned.need == Need::Jump)
        {
            const AutoplayJump::Window window = car.jump->Above(planned.top + k_JumpClearance);
            const float earliest = ahead.leave - window.exit;
            const float latest = ahead.meet - window.enter;
            if (!window.reached || latest < earliest)
            {
                blocked = true;
            }
            else if (lastJump >= earliest && lastJump <= latest)
            {
                planned.jumpAt = lastJump; // the jump for the one before clears this one too
            }
            else if (std::max(earliest, nextJumpFrom) > latest)
            {
                blocked = true;
            }
            else
            {
                // Late in the window, with some travel in hand: until the take-off the lane stays open for a
                // change into it. The middle of a narrow window, where the car clears the obstacle by the
                // most; later if the car is still in the air from the jump before.
                lastJump = std::max({0.5f * (earliest + latest), latest - k_TakeOffSpare, nextJumpFrom});
                nextJumpFrom = lastJump + car.jump->landing() + std::max(k_LeadMargin, car.rearm);
                planned.jumpAt = lastJump;
            }
            if (!blocked)
            {
                plan.locked.Add(planned.jumpAt - k_LeadMargin, ahead.leave);
            }
        }
        else if (!blocked && planned.need == Need::Slide)
        {
            // One slide under obstacles that follow each other closely: a slide cannot be renewed while it
            // lasts, and one begun for the first alone would end too near the next. The slide is then timed
            // by the last.
            if (slideFrom && ahead.leave - *slideFrom <= car.slideLength)
            {
                plan.locked.Add(*slideFrom, ahead.leave);
                slideOver = std::max(slideOver, ahead.leave + k_SlideSpare);
                if (slideForNearest)
                {
                    nearest.depth = planned.distance + planned.depth - nearest.distance;
                    continue;
                }
            }
            else
            {
                // A slide needs the ground and the slide before over (by renewBy), and must last until the
                // car is through.
                const float renewBy = ahead.meet - k_BlockMargin - car.rearm;
                blocked = nextJumpFrom > ahead.meet - k_LeadMargin || slideOver > renewBy ||
                          ahead.leave - ahead.meet + k_LeadMargin > car.slideLength;
                slideFrom.reset();
                if (!blocked)
                {
                    slideFrom = ahead.meet - k_LeadMargin;
                    const float earliest = slideOver > 0.0f ? slideOver + car.rearm : 0.0f;
                    slideOver = std::max(earliest + car.slideLength, ahead.leave + k_SlideSpare);
                    slideForNearest = planned.distance >= 0.0f && nearest.need == Need::Nothing;
                    plan.locked.Add(ahead.meet - k_LeadMargin, ahead.leave);
                }
            }
        }
        if (blocked)
        {
            const float margin = k_BlockMargin + car.speed * k_SweptFrame;
            plan.blocked.Add(ahead.meet - margin, ahead.leave + margin);
        }
        if (planned.distance >= 0.0f && nearest.need == Need::Nothing)
        {
            nearest = planned;
        }
    }
    return nearest;
}

void AutoplayLookout::AddGround(int lane, const Car& car, float horizon, AutoplayPlanner::Lane& plan)
{
    const float front = car.position.z + car.halfDepth;
    ForEach(lane, car.position.z - car.halfDepth, front + horizon, k_GroundMask,
            [&](const Surveyed& seen)
            {
                if (!seen.collider->isTrigger() && seen.bounds.max().y > k_StepHeight)
                {
                    plan.raised.Add(seen.bounds.min().z - front, seen.bounds.max().z - front);
                }
            });
}

void AutoplayLookout::AddPickupsAndBoosts(int lane, const Car& car, float horizon,
                                          AutoplayPlanner::Lane& plan)
{
    const float front = car.position.z + car.halfDepth;
    const float boxDepth = 2.0f * car.halfDepth;
    // Where the car's front is while its box touches the trigger: from the trigger's near end until the back
    // has passed its far end. A pad beside the car's body still counts, for a lane change onto it.
    const auto touching = [&](const Surveyed& seen) {
        return AutoplayPlanner::Span{seen.bounds.min().z - front, seen.bounds.max().z - front + boxDepth};
    };
    const float back = front - boxDepth;
    ForEach(lane, back, front + horizon, k_CollectableMask,
            [&](const Surveyed& seen)
            {
                const AutoplayPlanner::Span span = touching(seen);
                plan.pickups.Add(span.from, span.to);
            });
    // A boost pad speeds the car up beyond what it can steer through.
    ForEach(lane, back, front + horizon, k_TriggerMask,
            [&](const Surveyed& seen)
            {
                const engine::Transform* holder = seen.collider->transform().parent();
                if (holder != nullptr &&
                    holder->gameObject().GetComponentInChildren<TriggerableBoosterController>(true))
                {
                    const AutoplayPlanner::Span span = touching(seen);
                    plan.avoided.Add(span.from, span.to);
                }
            });
}

AutoplayLookout::Obstacle AutoplayLookout::Measure(const Surveyed& seen, float laneX, const Car& car)
{
    const engine::Collider& collider = *seen.collider;
    const engine::Bounds& bounds = seen.bounds;
    const glm::vec3 low = bounds.min();
    const glm::vec3 high = bounds.max();
    const float front = car.position.z + car.halfDepth;
    Obstacle obstacle;
    obstacle.distance = low.z - front;
    obstacle.depth = high.z - low.z;
    obstacle.closingSpeed = ClosingSpeed(collider, low.z, car.speed);
    if (high.z <= car.position.z - car.halfDepth)
    {
        obstacle.distance = -1.0f; // already behind
        return obstacle;
    }
    // The car's box when its front reaches the obstacle: on the ground under its middle then, or where it is
    // now if the obstacle is already beside it.
    const float groundZ = std::max(low.z - car.halfDepth, car.position.z);
    const float ground = GroundHeight(laneX, groundZ);
    const float ride = std::max(car.floorHeight, ground + car.rideHeight);
    const float bottom = ride + car.boxBottom;
    const float top = bottom + car.boxHeight;
    const float slidTop = bottom + 0.5f * car.boxHeight;
    obstacle.top = high.y - bottom;
    if (low.y >= top - k_TouchMargin)
    {
        // Nothing on the obstacle layer hangs over the road but a piece about to fall onto it.
        obstacle.need = Need::OtherLane;
    }
    else if (high.y <= bottom + k_TouchMargin)
    {
        obstacle.need = Need::Nothing;
    }
    else if (low.y >= slidTop + k_UnderMargin)
    {
        obstacle.need = Need::Slide;
    }
    else if (high.y <= bottom + std::min(car.jumpHeight, k_HighestJumpedObstacle) - k_OverMargin)
    {
        obstacle.need = Need::Jump;
    }
    else
    {
        obstacle.need = Need::OtherLane;
    }
    return obstacle;
}

std::optional<AutoplayLookout::Lesson> AutoplayLookout::FindLessonStart(const Car& car)
{
    const float front = car.position.z + car.halfDepth;
    std::optional<Lesson> nearest;
    for (int i = 0; i < m_SurveyedCount; ++i)
    {
        const Surveyed& seen = m_Surveyed[static_cast<size_t>(i)];
        const float start = seen.bounds.min().z - front;
        if ((seen.layerBit & k_TriggerMask) == 0 || start < 0.0f ||
            (nearest && start >= nearest->boxDistance))
        {
            continue;
        }
        // The marker sits beside its box, under the same placeholder.
        const engine::Transform* holder = seen.collider->transform().parent();
        const auto* marker =
            holder != nullptr
                ? holder->gameObject().GetComponentInChildren<TriggerableTutorialController>(true)
                : nullptr;
        if (marker == nullptr ||
            marker->tutorialTriggerType != TriggerableTutorialController::TutorialTriggerType::Start)
        {
            continue;
        }
        const glm::vec3 at = marker->transform().position();
        nearest = Lesson{start, at.z - front,
                         static_cast<int>(std::lround(at.x / SegmentController::laneTileWidth)) +
                             SegmentController::numberOfLanes / 2};
    }
    return nearest;
}

float AutoplayLookout::ClosingSpeed(const engine::Collider& collider, float frontZ, float carSpeed)
{
    const engine::ObjectId id = collider.Id();
    const int frame = engine::Time::frameCount();
    Seen* slot = nullptr;
    Seen* oldest = &m_Seen[0];
    for (Seen& seen : m_Seen)
    {
        if (seen.id.index == id.index && seen.id.generation == id.generation)
        {
            slot = &seen;
            break;
        }
        oldest = seen.lastFrame < oldest->lastFrame ? &seen : oldest;
    }
    if (slot == nullptr)
    {
        *oldest = Seen{id, frontZ, frame, 0.0f};
        return carSpeed;
    }
    if (slot->lastFrame == frame - 1 && m_DeltaTime > 0.0f)
    {
        const float speed = (frontZ - slot->frontZ) / m_DeltaTime;
        slot->speed = std::abs(speed) > k_MaxObstacleSpeed ? slot->speed : speed;
    }
    else if (slot->lastFrame != frame)
    {
        slot->speed = 0.0f;
    }
    slot->frontZ = frontZ;
    slot->lastFrame = frame;
    return carSpeed - slot->speed;
}
