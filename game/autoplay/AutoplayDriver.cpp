#include "game/autoplay/AutoplayDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/TutorialUI.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
using Need = AutoplayLookout::Need;

constexpr float k_MinimumHorizon = 30.0f;
constexpr float k_HorizonTime = 1.6f; // seconds of driving the bot looks ahead
constexpr float k_GroundedSlack = 0.08f;
constexpr float k_GroundProbeReach = 0.1f; // how far under the car the vehicle's ground probe looks
constexpr float k_ShortestFrame = 1.0f / 120.0f;
} // namespace

void AutoplayDriver::Update()
{
    m_LastKey = engine::KeyCode::None;
    TrackManager* manager = track.Get();
    CharacterInputController* car = manager != nullptr ? manager->characterController.Get() : nullptr;
    if (car == nullptr || !keys || !manager->isMoving() || !car->gameObject().activeInHierarchy())
    {
        return;
    }
    if (TutorialState::Instance()->isTutorialActionActive)
    {
        AnswerTutorial(*car);
        return;
    }
    m_AnsweringAction = false;
    m_Lookout.NextFrame(engine::Time::deltaTime());
    const Abilities abilities = MeasureAbilities(*car, *manager);
    AutoplayLookout::Car shape = MeasureCar(*car, *manager, abilities);
    const bool grounded = PrepareJump(*car, *manager, abilities, shape);
    std::array<AutoplayLookout::Obstacle, SegmentController::numberOfLanes> nearest;
    const AutoplayPlanner::Road road = PlanRoad(*car, shape, abilities, nearest);
    const int move = AutoplayPlanner::FirstMove(road);
    if (move != 0)
    {
        Press(move < 0 ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow);
    }
    // A jump or a slide the lane it heads for asks for goes with the lane change, in the same frame: a
    // frame later may be too late when frames are long.
    const int lane = std::clamp(road.currentLane + move, 0, SegmentController::numberOfLanes - 1);
    Press(VerticalMove(*car, shape, nearest[static_cast<size_t>(lane)], grounded));
}

bool AutoplayDriver::PrepareJump(const CharacterInputController& car, const TrackManager& manager,
                                 const Abilities& abilities, AutoplayLookout::Car& shape)
{
    const float ground = m_Lookout.GroundHeight(shape.position.x, shape.position.z);
    const float aboveGround = shape.position.y - std::max(shape.floorHeight, ground + shape.rideHeight);
    const bool grounded = aboveGround <= k_GroundedSlack;
    m_Jump.Compute(AutoplayJump::Tuning{
        car.jumpHeight, car.jumpTime, car.gravity, manager.speedRatioJump(), shape.speed,
        std::max(CharacterInputController::MoveStepLength(engine::Time::deltaTime()), k_ShortestFrame),
        k_GroundProbeReach});
    shape.jump = &m_Jump;
    // Coming down takes about as long as going up did.
    shape.airborneFor = grounded ? 0.0f : shape.speed * (aboveGround / abilities.riseSpeed + ReactionTime());
    return grounded;
}

AutoplayPlanner::Road AutoplayDriver::PlanRoad(const CharacterInputController& car,
                                               const AutoplayLookout::Car& shape, const Abilities& abilities,
                                               std::array<AutoplayLookout::Obstacle, 3>& nearest)
{
    const float horizon = std::max(k_MinimumHorizon, shape.speed * k_HorizonTime);
    float lookAhead = horizon;
    AutoplayPlanner::Road road;
    road.currentLane = std::clamp(car.GetCurrentLane(), 0, SegmentController::numberOfLanes - 1);
    // From a lesson's start box on the tutorial steers; what comes after its marker is the lesson's business.
    m_Lookout.Survey(shape, horizon);
    if (const std::optional<AutoplayLookout::Lesson> lesson = m_Lookout.FindLessonStart(shape))
    {
        road.steeringEnds = lesson->boxDistance - 2.0f * shape.halfDepth;
        road.preferredLane = lesson->lane;
        lookAhead = std::clamp(lesson->markerDistance, 0.0f, horizon);
    }
    road.stepLength = horizon / static_cast<float>(AutoplayPlanner::k_Steps);
    road.frameSteps =
        std::max(1, static_cast<int>(std::ceil(shape.speed * engine::Time::deltaTime() / road.stepLength)));
    const auto steps = [&](float seconds, float round)
    { return static_cast<int>(round + shape.speed * (seconds + ReactionTime()) / road.stepLength); };
    road.leaveSteps = steps(abilities.leaveTime, 1.0f);
    road.enterSteps = steps(abilities.enterTime, 0.0f);
    road.changeSteps = steps(abilities.laneChangeTime, 1.0f);
    road.crossSteps = steps(abilities.laneChangeTime + abilities.leaveTime, 1.0f);
    road.farEnterSteps = steps(abilities.laneChangeTime + abilities.enterTime, 0.0f);
    road.acrossSteps = steps(2.0f * abilities.laneChangeTime, 1.0f);
    for (int lane = 0; lane < SegmentController::numberOfLanes; ++lane)
    {
        nearest[static_cast<size_t>(lane)] =
            m_Lookout.Scan(lane, shape, lookAhead, road.steeringEnds, road.lanes[static_cast<size_t>(lane)]);
    }
    return road;
}

AutoplayLookout::Car AutoplayDriver::MeasureCar(const CharacterInputController& car,
                                                const TrackManager& manager, const Abilities& abilities)
{
    AutoplayLookout::Car shape;
    shape.position = car.transform().position();
    shape.floorHeight = CharacterInputController::k_StartingPosition.y;
    shape.jumpHeight = car.jumpHeight;
    shape.speed = manager.speed() + car.speedBoost;
    // The slide lasts a stretch of the track's distance; the car covers more than that while boosted. Its end
    // is noticed at a frame's start, so the frame's move may already be made standing up.
    const float travelPerTrackUnit = shape.speed / std::max(manager.speed(), 0.1f);
    const float frameTravel = shape.speed * engine::Time::deltaTime();
    shape.slideLength = std::max(abilities.slideLength * travelPerTrackUnit - frameTravel, 0.0f);
    shape.slideLeft = std::max(car.SlideLeft() * travelPerTrackUnit - frameTravel, 0.0f);
    shape.rearm = 2.0f * frameTravel + shape.speed * ReactionTime();
    if (const auto* capsule = car.GetComponent<engine::CharacterController>())
    {
        shape.rideHeight = 0.5f * capsule->height() - capsule->center().y + capsule->skinWidth();
    }
    const CharacterCollider* collider = car.characterCollider.Get();
    const auto* box = collider != nullptr ? collider->GetComponent<engine::BoxCollider>() : nullptr;
    if (box != nullptr)
    {
        const engine::Bounds bounds = box->bounds();
        shape.halfDepth = bounds.extents.z;
        shape.boxBottom = bounds.min().y - shape.position.y;
        // A slide halves the box and keeps its bottom; the plans are made for the whole box.
        shape.boxHeight = 2.0f * bounds.extents.y * (car.isSliding() ? 2.0f : 1.0f);
    }
    return shape;
}

engine::KeyCode AutoplayDriver::VerticalMove(const CharacterInputController& car,
                                             const AutoplayLookout::Car& shape,
                                             const AutoplayLookout::Obstacle& obstacle, bool grounded)
{
    if (!IsDue(shape, obstacle))
    {
        return engine::KeyCode::None;
    }
    if (obstacle.need == Need::Jump)
    {
        return grounded && !car.isJumping() ? engine::KeyCode::UpArrow : engine::KeyCode::None;
    }
    if (obstacle.need == Need::Slide && !car.isSliding())
    {
        // In the air, the same key drops the car back to the road first.
        return engine::KeyCode::DownArrow;
    }
    return engine::KeyCode::None;
}

float AutoplayDriver::ReactionTime()
{
    return k_ReactionFrames * std::max(engine::Time::deltaTime(), k_ShortestReactionFrame);
}

bool AutoplayDriver::IsDue(const AutoplayLookout::Car& shape, const AutoplayLookout::Obstacle& obstacle)
{
    const float closing = std::max(obstacle.closingSpeed, 0.1f);
    if (obstacle.need == Need::Jump)
    {
        return obstacle.jumpAt <= shape.speed * ReactionTime();
    }
    if (obstacle.need == Need::Slide)
    {
        const float passTime = (obstacle.distance + obstacle.depth + 2.0f * shape.halfDepth) / closing;
        // A bar the car would reach before a slide asked for next frame begins is slid under now, whatever
        // follows it.
        const bool reachedBeforeNextChance =
            obstacle.distance <= closing * (ReactionTime() + engine::Time::deltaTime());
        return reachedBeforeNextChance ||
               shape.speed * (passTime + ReactionTime()) <= shape.slideLength - AutoplayLookout::k_SlideSpare;
    }
    return false;
}

AutoplayDriver::Abilities AutoplayDriver::MeasureAbilities(const CharacterInputController& car,
                                                           const TrackManager& manager)
{
    Abilities abilities;
    // A jump rises at its take-off velocity, scaled as every vertical move of the car is.
    abilities.riseSpeed = std::max(car.jumpHeight * car.jumpTime * manager.speedRatioJump(), 0.1f);
    abilities.slideLength = car.slideLength * (1.0f + manager.speedRatio());
    const float sideways = std::max(car.laneChangeSpeed, 1.0f);
    abilities.laneChangeTime = SegmentController::laneTileWidth / sideways;
    // An obstacle seen in a lane reaches at least the lookout's lane half width from the lane's middle.
    const CharacterCollider* collider = car.characterCollider.Get();
    const auto* box = collider != nullptr ? collider->GetComponent<engine::BoxCollider>() : nullptr;
    const float carHalfWidth = box != nullptr ? box->bounds().extents.x : 0.5f;
    abilities.leaveTime = (AutoplayLookout::k_LaneHalfWidth + carHalfWidth) / sideways;
    abilities.enterTime =
        std::max(SegmentController::laneTileWidth - AutoplayLookout::k_LaneHalfWidth - carHalfWidth, 0.0f) /
        sideways;
    return abilities;
}

void AutoplayDriver::AnswerTutorial(const CharacterInputController& car)
{
    // The marker whose hint is on screen asks for the move; without a hint, the one the car has reached.
    const TriggerableTutorialController* asking = nullptr;
    float nearest = std::numeric_limits<float>::max();
    const float carZ = car.transform().position().z;
    for (const TriggerableTutorialController* marker :
         engine::SceneManager::FindObjectsOfType<TriggerableTutorialController>())
    {
        const TutorialUI* hint = marker->tutorialUI.Get();
        const engine::Transform* shown = hint != nullptr ? hint->transform().parent() : nullptr;
        if (shown != nullptr && shown->gameObject().activeSelf())
        {
            asking = marker;
            break;
        }
        const float gap = std::abs(marker->transform().position().z - carZ);
        if (marker->direction != Direction::None && gap < nearest)
        {
            asking = marker;
            nearest = gap;
        }
    }
    if (asking != nullptr)
    {
        Press(KeyFor(asking->direction));
        m_LessonActions += m_AnsweringAction ? 0 : 1;
        m_AnsweringAction = true;
    }
}

int AutoplayDriver::TakeLessonActions()
{
    const int answered = m_LessonActions;
    m_LessonActions = 0;
    return answered;
}

engine::KeyCode AutoplayDriver::KeyFor(Direction direction)
{
    switch (direction)
    {
    case Direction::Left:
        return engine::KeyCode::LeftArrow;
    case Direction::Right:
        return engine::KeyCode::RightArrow;
    case Direction::Up:
        return engine::KeyCode::UpArrow;
    case Direction::Down:
        return engine::KeyCode::DownArrow;
    case Direction::None:
        break;
    }
    return engine::KeyCode::None;
}

void AutoplayDriver::Press(engine::KeyCode key)
{
    if (key == engine::KeyCode::None)
    {
        return;
    }
    keys->Press(key);
    m_LastKey = key;
}
