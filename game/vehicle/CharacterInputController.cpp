/*
 * Drives the car from keys and swipes: lane changes, jumps, slides and the use of pick-ups. Update
 * first ends a jump flag or slide that is over, then reads input, then splits the frame into short
 * steps that advance the track's movers and the car together. Input only sets targets and
 * velocities, such as m_HorizontalPosition and m_VerticalVelocity, and MoveCharacter turns them
 * into motion. Init gives lives and position, Begin resets the driving state for a run,
 * StartRunning sets the moving animation, and End clears the power-ups.
 */
#include "game/vehicle/CharacterInputController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/audio/SoundManager.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/PlayAssists.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/placeholders/TrackMover.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/MobileInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <typeinfo>

namespace
{
using engine::Animator;
using engine::Input;
using engine::KeyCode;

struct AnimationHashes
{
    int dead = Animator::StringToHash("Dead");
    int moving = Animator::StringToHash("Moving");
    int jumping = Animator::StringToHash("Jumping");
    int jumpSpeed = Animator::StringToHash("JumpSpeed");
    int sliding = Animator::StringToHash("Sliding");
    int driftRandom = Animator::StringToHash("DriftRandom");
    int turning = Animator::StringToHash("Turning");
    int turningDir = Animator::StringToHash("TurningDir");
};

const AnimationHashes& Hashes()
{
    static const AnimationHashes hashes;
    return hashes;
}

constexpr glm::vec3 k_InitPosition{0.0f, 0.7f, 3.0f};
constexpr float k_GroundProbeLift = 0.2f;
// Starts 0.2 above the bottom of the controller and is 0.3 long, so it reaches 0.1 below it.
constexpr float k_GroundProbeLength = 0.3f;
constexpr float k_GroundedVerticalVelocity = -2.0f; // keeps the car pressed to the surface
constexpr float k_MoveSoundVolume = 0.25f;
constexpr size_t k_PowerUpRoom = 8;
constexpr size_t k_PickUpRoom = 32;

void PlayGameSound(const char* clip)
{
    SoundManager::Instance()->PlayGameSound(clip, k_MoveSoundVolume);
}

// These types are paid out at once and never enter the active list.
bool IsCounted(CollectableType type)
{
    return type == CollectableType::COIN || type == CollectableType::PREMIUM ||
           type == CollectableType::FAT_COIN;
}
} // namespace

// Integer division picks the middle lane as x = 0. With three lanes, lanes 0, 1 and 2 lie at minus
// one width, 0 and plus one width.
float CharacterInputController::LaneX(int lane)
{
    return SegmentController::laneTileWidth * static_cast<float>(lane - SegmentController::numberOfLanes / 2);
}

int CharacterInputController::MoveSteps(float deltaTime)
{
    // A frame a rounding error longer than a whole number of steps takes no extra step.
    constexpr float k_Slack = 1e-3f;
    // A frame 2.5 steps long gives 3 steps, and one of 2.0005 gives 2, each longer than the limit
    // by less than a thousandth. A zero frame time still gives 1, so the callers never divide by
    // zero.
    return std::max(1, static_cast<int>(std::ceil(deltaTime / k_LongestMoveStep - k_Slack)));
}

float CharacterInputController::MoveStepLength(float deltaTime)
{
    return deltaTime / static_cast<float>(MoveSteps(deltaTime));
}

void CharacterInputController::Awake()
{
    m_Controller = GetComponent<engine::CharacterController>();
    if (!m_Controller)
    {
        // The object lives on without it, but Update then returns before doing anything.
        engine::Log::Error("CharacterInputController on '" + gameObject().name() +
                           "' has no CharacterController");
    }
    m_Premium = 0;
    m_CurrentLife = 0;
    m_Sliding = false;
    // Pick-ups come under the car until they are paid out or run out: room for every kind of power-up at
    // once and for the coins of a busy frame.
    m_ActiveConsumables.reserve(k_PowerUpRoom);
    gameObject().ReserveChildren(gameObject().children().size() + k_PickUpRoom);
}

void CharacterInputController::Init()
{
    transform().SetPosition(k_InitPosition);
    // Begin touches neither the lives nor the car's position, so a run that needs both fresh has
    // to come through here first.
    m_CurrentLife = maxLife;
    m_ObstacleLayer = engine::LayerMask::GetMask({"Obstacle"});
}

void CharacterInputController::ApplyVehicleStats()
{
    if (TrackManager* track = trackManager.Get())
    {
        track->minSpeed = minSpeed;
        const bool learner = PlayAssists::LearnerSpeed();
        const float factor = learner ? PlayAssists::LEARNER_SPEED_FACTOR : 1.0f;
        // The learner factor shrinks the span above the minimum, not the maximum itself: with 10
        // to 30 and a factor of 0.5 the top speed becomes 20, and it cannot fall below the
        // minimum.
        track->maxSpeed = minSpeed + (maxSpeed - minSpeed) * factor;
        track->accelleration = accelleration * factor;
    }
}

void CharacterInputController::Begin()
{
    // A slide cut short by a crash would go on into the next run, measured from the last run's distance.
    StopSliding();
    ApplyVehicleStats();
    SetBoolOnBoth(Hashes().dead, false);
    if (CharacterCollider* collider = characterCollider.Get())
    {
        collider->Init();
    }
    // Only forgets the entries. Ending their effects and destroying the objects is the work of
    // CleanConsumable, so End belongs before the next Begin.
    m_ActiveConsumables.clear();
    m_HorizontalPosition = glm::vec3(0.0f);
    // Equal to the target, so the next step sees no lane change and does not normalise a zero
    // vector.
    m_prevHorizontalPosition = glm::vec3(0.0f);
    m_horizontalMoveDirection = glm::vec3(0.0f);
    m_VerticalVelocity = 0.0f;
    m_StartJumpPosition = 0.0f;
    m_TakingOff = false;
    speedBoost = 0.0f;
    // The middle lane matches the target x of 0 set above; the two must agree or the next lane
    // change would start from the wrong lane.
    m_CurrentLane = SegmentController::numberOfLanes / 2;
    m_BlockInput = false;
}

void CharacterInputController::StartRunning()
{
    SetMovingOnBoth(true);
}

void CharacterInputController::End()
{
    CleanConsumable();
}

void CharacterInputController::CleanConsumable()
{
    for (const engine::Ref<Collectable>& entry : m_ActiveConsumables)
    {
        if (Collectable* consumable = entry.Get())
        {
            // Ended comes before the destruction because it needs the living object to undo its
            // effect. Entries whose object is already gone are skipped.
            consumable->Ended(*this);
            engine::Destroy(&consumable->gameObject());
        }
    }
    m_ActiveConsumables.clear();
}

void CharacterInputController::StopMoving()
{
    if (TrackManager* track = trackManager.Get())
    {
        track->StopMove();
    }
    SetMovingOnBoth(false);
}

void CharacterInputController::ShowFinalCrash()
{
    SetBoolOnBoth(Hashes().dead, true);
}

// Changes both animators or neither: if one is missing the other keeps its state, unlike in
// SetBoolOnBoth.
void CharacterInputController::SetMovingOnBoth(bool moving) const
{
    Animator* car = CarAnimator();
    Animator* driver = DriverAnimator();
    if (car != nullptr && driver != nullptr)
    {
        car->SetBool(Hashes().moving, moving);
        driver->SetBool(Hashes().moving, moving);
    }
}

void CharacterInputController::SetBoolOnBoth(int hash, bool value) const
{
    for (Animator* animator : {CarAnimator(), DriverAnimator()})
    {
        if (animator != nullptr)
        {
            animator->SetBool(hash, value);
        }
    }
}

void CharacterInputController::SetFloatOnBoth(int hash, float value) const
{
    for (Animator* animator : {CarAnimator(), DriverAnimator()})
    {
        if (animator != nullptr)
        {
            animator->SetFloat(hash, value);
        }
    }
}

// Followed from the driver at each call and not stored, so a newly built car is picked up without
// further wiring.
engine::Animator* CharacterInputController::CarAnimator() const
{
    const Character* driver = character.Get();
    const Vehicle* car = driver != nullptr ? driver->vehicle.Get() : nullptr;
    return car != nullptr ? car->GetComponent<Animator>() : nullptr;
}

engine::Animator* CharacterInputController::DriverAnimator() const
{
    const Character* driver = character.Get();
    return driver != nullptr ? driver->animator.Get() : nullptr;
}

void CharacterInputController::Update()
{
    TrackManager* track = trackManager.Get();
    engine::CharacterController* motion = m_Controller.Get();
    if (track == nullptr || motion == nullptr)
    {
        return;
    }
    // The jump flag is a pulse for the animators: it lasts out the frame the jump was taken in.
    if (m_Jumping && engine::Time::frameCount() != m_JumpFrame)
    {
        StopJumping();
    }
    // Measured in distance, not time. Ending the slide before the input is read lets a new one
    // start in the same frame.
    if (m_Sliding && (track->worldDistance() - m_SlideStart) / SlideLength(*track) >= 1.0f)
    {
        StopSliding();
    }
    UpdateShadow();
    // The input first: a key pressed acts in the frame's own move, so it comes no later at a low frame rate.
    MobileInput::Instance()->Tick();
    if (!m_BlockInput)
    {
        InputHandling(*track);
    }
    const float deltaTime = engine::Time::deltaTime();
    const int steps = MoveSteps(deltaTime);
    for (int step = 1; step <= steps; ++step)
    {
        // Passes the share of the frame completed so far, for three steps 1/3, 2/3 and 1, while
        // the car gets an equal slice of time. Movers go first in each step, so the car meets
        // ramps where they are at that moment.
        TrackMover::AdvanceAll(static_cast<float>(step) / static_cast<float>(steps));
        MoveCharacter(*track, *motion, deltaTime / static_cast<float>(steps));
    }
}

float CharacterInputController::SlideLength(const TrackManager& track) const
{
    // Faster driving makes a slide longer: at a speed ratio of 0.5 it covers one and a half times
    // slideLength. The ratio is read anew at each call, so the end point shifts with the speed.
    return slideLength * (1.0f + track.speedRatio());
}

float CharacterInputController::SlideLeft() const
{
    const TrackManager* track = trackManager.Get();
    if (!m_Sliding || track == nullptr)
    {
        return 0.0f;
    }
    // Held at zero because the distance can pass the end before the next Update stops the slide.
    return std::max(SlideLength(*track) - (track->worldDistance() - m_SlideStart), 0.0f);
}

void CharacterInputController::UpdateShadow()
{
    engine::GameObject* shadow = blobShadow.Get();
    const CharacterCollider* collider = characterCollider.Get();
    if (shadow == nullptr || collider == nullptr)
    {
        return;
    }
    // Starts 1 above the collider so that a surface level with the car is still below the origin.
    const glm::vec3 origin = collider->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, k_ShadowRaycastDistance,
                                 m_ObstacleLayer))
    {
        shadow->transform().SetPosition(hit.point + glm::vec3(0.0f, k_ShadowGroundOffset, 0.0f));
    }
    else
    {
        // With nothing below, the shadow lies just above height zero, directly under the car.
        shadow->transform().SetPosition(glm::vec3(origin.x, k_ShadowGroundOffset, origin.z));
    }
}

void CharacterInputController::MoveCharacter(const TrackManager& track, engine::CharacterController& motion,
                                             float deltaTime)
{
    const float speedRatioJump = track.speedRatioJump();
    // Gravity acts only once the car has risen jumpHeight above the take-off point, so it climbs
    // at constant speed up to there and, once back below, falls at the speed reached. IsGrounded
    // stays first because it also clears m_TakingOff, which must happen at any height.
    if (!IsGrounded() && transform().position().y >= m_StartJumpPosition + jumpHeight)
    {
        m_VerticalVelocity -= gravity * (deltaTime * speedRatioJump);
    }
    // Only the forward part stops with the track; a car in the air still lands and a lane change
    // still finishes.
    const float forward = track.isMoving() ? (track.speed() + speedBoost) * deltaTime : 0.0f;
    glm::vec3 move = transform().forward() * forward;
    // Has to come before the next line, which uses the direction it sets.
    HandleHorizontalMovement();
    move += m_horizontalMoveDirection * deltaTime * laneChangeSpeed;
    // Assigned, not added, so the height comes from the vertical velocity alone.
    move.y = HandleGroundedPosition(m_VerticalVelocity * (deltaTime * jumpTime * speedRatioJump));
    motion.Move(move);
}

void CharacterInputController::HandleHorizontalMovement()
{
    if (m_HorizontalPosition != m_prevHorizontalPosition)
    {
        // From the previous target, not from the car: a reversal halfway heads straight back.
        m_horizontalMoveDirection = glm::normalize(m_HorizontalPosition - m_prevHorizontalPosition);
        m_prevHorizontalPosition = m_HorizontalPosition;
        // The arrival test waits for the next step, when the car has begun to move in the new
        // direction.
        return;
    }
    glm::vec3 position = transform().position();
    const float targetX = m_HorizontalPosition.x;
    const bool arrived = (m_horizontalMoveDirection.x >= 0.0f && position.x >= targetX) ||
                         (m_horizontalMoveDirection.x < 0.0f && position.x <= targetX);
    if (arrived)
    {
        m_horizontalMoveDirection = glm::vec3(0.0f);
        // Takes away the overshoot of the last step: a car at 2.1 heading right for 2 is put
        // exactly on 2.
        position.x = targetX;
        transform().SetPosition(position);
    }
}

// Keeps the car from falling below the starting height even where no walkable is under it. With a
// floor of 0.5, a car at 0.55 and a move of -0.1 would end at 0.45, so it is set to 0.5 and the
// move becomes 0. Upward moves pass unchanged.
float CharacterInputController::HandleGroundedPosition(float verticalMove)
{
    glm::vec3 position = transform().position();
    if (verticalMove < 0.0f && position.y + verticalMove < k_StartingPosition.y)
    {
        position.y = k_StartingPosition.y;
        transform().SetPosition(position);
        return 0.0f;
    }
    return verticalMove;
}

bool CharacterInputController::IsGrounded()
{
    if (m_lockIsGround)
    {
        return true;
    }
    const engine::CharacterController* motion = m_Controller.Get();
    if (motion == nullptr)
    {
        return false;
    }
    groundRay.origin =
        motion->bounds().center - glm::vec3(0.0f, motion->height() * 0.5f - k_GroundProbeLift, 0.0f);
    groundRay.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    const int hits = engine::Physics::Raycast(groundRay, k_GroundProbeLength,
                                              engine::LayerMask::Bit(WalkableController::walkableLayer),
                                              rayCastHitsGround);
    if (hits > 0)
    {
        return true;
    }
    // Air under the probe proves the jump has left the ground, so landing may press the car down
    // again and a new jump is allowed.
    m_TakingOff = false;
    return false;
}

void CharacterInputController::InputHandling(const TrackManager& track)
{
    if (!track.isMoving())
    {
        return;
    }
    const MobileInput& input = *MobileInput::Instance();
    // Left wins if both directions come in one frame. Lane changes are not tied to the ground, so
    // they work in mid-air.
    if (Input::GetKeyDown(KeyCode::LeftArrow) || input.SwipeLeft())
    {
        ChangeLane(-1);
    }
    else if (Input::GetKeyDown(KeyCode::RightArrow) || input.SwipeRight())
    {
        ChangeLane(1);
    }
    if (IsGrounded())
    {
        // A jump keeps its take-off speed until it has left the probe's reach, however short the frames.
        if (!m_TakingOff)
        {
            // Must come before Jump, which replaces this value with the take-off speed.
            m_VerticalVelocity = k_GroundedVerticalVelocity;
        }
        if (!m_TakingOff && (Input::GetKeyDown(KeyCode::UpArrow) || input.SwipeUp()))
        {
            Jump();
        }
        if ((Input::GetKeyDown(KeyCode::DownArrow) || input.SwipeDown()) && !m_Sliding)
        {
            Slide();
        }
    }
    else if (Input::GetKey(KeyCode::DownArrow) || input.SwipeDown())
    {
        m_VerticalVelocity = -jumpHeight; // a quick drop back to the ground
    }
}

void CharacterInputController::Jump()
{
    const TrackManager* track = trackManager.Get();
    if (m_Jumping || track == nullptr)
    {
        return;
    }
    m_Jumping = true;
    if (m_Sliding)
    {
        // Gives the hit box its full height back before the car takes off.
        StopSliding();
    }
    const float animSpeed = track->speed() / (1.0f + track->speedRatio()) * k_TrackSpeedToJumpAnimSpeedRatio;
    SetFloatOnBoth(Hashes().jumpSpeed, animSpeed);
    SetBoolOnBoth(Hashes().jumping, true);
    // The height to climb is counted from here, so a jump off a ramp rises as far as one from the
    // road.
    m_StartJumpPosition = transform().position().y;
    m_VerticalVelocity = jumpHeight;
    // Until IsGrounded finds air, this keeps the pressing velocity from cancelling the jump and
    // blocks a second one.
    m_TakingOff = true;
    m_JumpFrame = engine::Time::frameCount();
    PlayGameSound(k_JumpSound);
}

// Ends only the animation flag; the flight itself runs on m_VerticalVelocity.
void CharacterInputController::StopJumping()
{
    if (!m_Jumping)
    {
        return;
    }
    SetBoolOnBoth(Hashes().jumping, false);
    m_Jumping = false;
}

void CharacterInputController::Slide()
{
    const TrackManager* track = trackManager.Get();
    if (m_Sliding || track == nullptr)
    {
        return;
    }
    if (m_Jumping)
    {
        StopJumping();
    }
    m_SlideStart = track->worldDistance();
    // Gives up a take-off still within the probe's reach: the next grounded frame with input sets
    // the pressing velocity again.
    m_TakingOff = false;
    // Dividing by the slide's length slows the animation for longer slides, so it keeps pace with
    // the distance. It goes into the same JumpSpeed parameter that jumps use.
    const float animSpeed = track->speed() / SlideLength(*track) * k_TrackSpeedToSlideAnimSpeedRatio;
    SetFloatOnBoth(Hashes().jumpSpeed, animSpeed);
    SetBoolOnBoth(Hashes().sliding, true);
    // With the lock on, the drift variant chosen last is kept.
    if (!lockRandomSlide)
    {
        m_RandomSlide = static_cast<float>(engine::Random::Range(0, 2));
    }
    SetFloatOnBoth(Hashes().driftRandom, m_RandomSlide);
    PlayGameSound(k_SlideSound);
    m_Sliding = true;
    if (CharacterCollider* collider = characterCollider.Get())
    {
        collider->Slide(true);
    }
}

void CharacterInputController::StopSliding()
{
    // This guard keeps the collider's halving and doubling in pairs; restoring a box that was not
    // halved would make it twice too high.
    if (!m_Sliding)
    {
        return;
    }
    SetBoolOnBoth(Hashes().sliding, false);
    m_Sliding = false;
    if (CharacterCollider* collider = characterCollider.Get())
    {
        collider->Slide(false);
    }
}

void CharacterInputController::ChangeLane(int direction)
{
    const TrackManager* track = trackManager.Get();
    if (track == nullptr || !track->isMoving() || !IsValidLane(direction))
    {
        return;
    }
    const int targetLane = m_CurrentLane + direction;
    if (targetLane < 0 || targetLane > SegmentController::numberOfLanes - 1)
    {
        return;
    }
    // Changes at once, not on arrival, so a quick second press counts from the lane being headed
    // for.
    m_CurrentLane = targetLane;
    m_HorizontalPosition = glm::vec3(LaneX(targetLane), 0.0f, 0.0f);
    // Maps -1 to 0 for left and 1 to 2 for right.
    SetFloatOnBoth(Hashes().turningDir, static_cast<float>(direction + 1));
    SetBoolOnBoth(Hashes().turning, true);
    PlayGameSound(k_StrafeSound);
}

// Skips the checks, the turning animation and the sound of ChangeLane, so the caller must pass a
// lane within range. The car still travels there at the usual lane change speed.
void CharacterInputController::ForceChangeLane(int lane)
{
    m_CurrentLane = lane;
    m_HorizontalPosition = glm::vec3(LaneX(lane), 0.0f, 0.0f);
}

bool CharacterInputController::IsValidLane(int direction)
{
    CharacterCollider* collider = characterCollider.Get();
    if (collider == nullptr)
    {
        // Without a collider there is nothing to probe with, and the lane counts as free.
        return true;
    }
    const glm::vec3 side = direction <= 0 ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    return !collider->IsWalkableNear(side, SegmentController::laneTileWidth);
}

void CharacterInputController::UseCollectable(Collectable& c)
{
    for (const engine::Ref<Collectable>& entry : m_ActiveConsumables)
    {
        // Power-ups of one kind never stack: a second pick-up only renews the first.
        Collectable* active = entry.Get();
        // Compares the exact runtime class, so only the very same kind of power-up is renewed.
        // Coins find no match here because they are never listed.
        if (active != nullptr && typeid(*active) == typeid(c))
        {
            active->ResetTime(*this);
            c.Dispose();
            return;
        }
    }
    c.transform().SetParent(&transform(), false);
    c.gameObject().SetActive(false);
    const bool counted = IsCounted(c.GetConsumableType());
    if (!counted)
    {
        // From here CleanConsumable is able to end and destroy it if it is still there when the
        // run ends.
        m_ActiveConsumables.emplace_back(&c);
    }
    c.Started(*this);
    if (counted)
    {
        // Paid out by Started; nothing reads the object afterwards.
        c.Dispose();
    }
}

void CharacterInputController::UseInventory()
{
    Collectable* held = inventory.Get();
    if (held != nullptr && held->CanBeUsed(*this))
    {
        // Emptied before use, so the slot is already free while the power-up starts and the same
        // object cannot be used twice.
        inventory = nullptr;
        UseCollectable(*held);
    }
}
