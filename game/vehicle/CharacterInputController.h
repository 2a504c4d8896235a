#pragma once
// Moves the player's car during a run: forward at the track's speed plus a boost surplus, across the three
// lanes, up in jumps and down in slides, and answers swipes and arrow keys. Also keeps the run's counters
// (coins, gems, lives) and the power-ups now running, and drives the car's and the driver's animators.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine
{
class Animator;
class AudioSource;
class CharacterController;
} // namespace engine

class Character;
class CharacterCollider;
class Collectable;
class TrackManager;

class CharacterInputController : public engine::Component
{
public:
    static inline const glm::vec3 k_StartingPosition{0.0f, 0.84f, 2.0f}; // its y is the floor
    static constexpr float k_ShadowRaycastDistance = 100.0f;
    static constexpr float k_ShadowGroundOffset = 0.01f;
    static constexpr float k_TrackSpeedToJumpAnimSpeedRatio = 0.6f;
    static constexpr float k_TrackSpeedToSlideAnimSpeedRatio = 0.9f;
    static constexpr const char* k_JumpSound = "Jump";
    static constexpr const char* k_SlideSound = "Slide";
    static constexpr const char* k_StrafeSound = "Jump";
    // The car moves in steps no longer than this, each after the track's movers took their share of the
    // frame: a jump, a lane change and a ride on a mover come out alike at any frame rate.
    static constexpr float k_LongestMoveStep = 1.0f / 60.0f;

    // Tuning, set per scene.
    float minSpeed = 10.0f;
    float maxSpeed = 30.0f;
    float accelleration = 0.1f;
    float laneChangeSpeed = 20.0f;
    float jumpHeight = 2.0f;
    float gravity = 70.0f;
    float jumpTime = 1.0f;
    float slideLength = 1.5f;
    int maxLife = 1;
    bool lockRandomSlide = false;
    float speedBoost = 0.0f;

    engine::Ref<TrackManager> trackManager;
    engine::Ref<Character> character;
    engine::Ref<CharacterCollider> characterCollider;
    engine::Ref<engine::GameObject> blobShadow;
    engine::Ref<Collectable> inventory;
    engine::Ref<engine::AudioSource> powerupSource;

    // Probes reuse these, so a frame allocates nothing.
    std::array<engine::RaycastHit, 1> rayCastHitsGround;
    engine::Ray groundRay;

    int coins() const { return m_Coins; }
    void SetCoins(int coins) { m_Coins = coins; }
    int premium() const { return m_Premium; }
    void SetPremium(int premium) { m_Premium = premium; }
    int currentLife() const { return m_CurrentLife; }
    void SetCurrentLife(int life) { m_CurrentLife = life; }
    // The power-ups now running, in the order they started; the run state ticks and ends them.
    std::vector<engine::Ref<Collectable>>& consumables() { return m_ActiveConsumables; }
    const std::vector<engine::Ref<Collectable>>& consumables() const { return m_ActiveConsumables; }
    bool isJumping() const { return m_Jumping; }
    bool isSliding() const { return m_Sliding; }
    // The track distance the slide now running still lasts; 0 when the car is not sliding.
    float SlideLeft() const;
    bool lockIsGround() const { return m_lockIsGround; }
    void SetLockIsGround(bool lock) { m_lockIsGround = lock; }
    bool blockInput() const { return m_BlockInput; }
    void SetBlockInput(bool block) { m_BlockInput = block; }

    // Run set-up, in the order the track manager calls them.
    void Init();
    void ApplyVehicleStats();
    // Also ends a slide and hands the steering back: a slide or a lesson cut short by a crash leaves nothing
    // behind.
    void Begin();
    void StartRunning();
    void End();
    void CleanConsumable();
    void StopMoving();
    // The final crash: "Dead" on both state machines (the next Begin clears it).
    void ShowFinalCrash();

    void Jump();
    void StopJumping();
    void Slide();
    void StopSliding();
    // -1 left, +1 right; ignored while the track stands, past the outer lanes or beside a platform.
    void ChangeLane(int direction);
    // Sets the target lane with no checks, sound or animation; the car glides there.
    void ForceChangeLane(int lane);
    bool IsValidLane(int direction);
    int GetCurrentLane() const { return m_CurrentLane; }

    // Activates a picked-up or granted consumable; a kind already running is renewed instead.
    void UseCollectable(Collectable& c);
    void UseInventory();

    bool IsGrounded();

    // The lateral position of a lane's centre.
    static float LaneX(int lane);
    // How many steps a frame of `deltaTime` moves the car in, and how long each is.
    static int MoveSteps(float deltaTime);
    static float MoveStepLength(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateShadow();
    void MoveCharacter(const TrackManager& track, engine::CharacterController& motion, float deltaTime);
    float SlideLength(const TrackManager& track) const;
    void HandleHorizontalMovement();
    float HandleGroundedPosition(float verticalMove);
    void InputHandling(const TrackManager& track);
    engine::Animator* CarAnimator() const;
    engine::Animator* DriverAnimator() const;
    // Car first, then driver; a missing state machine is skipped.
    void SetBoolOnBoth(int hash, bool value) const;
    void SetFloatOnBoth(int hash, float value) const;
    // Only when both state machines exist.
    void SetMovingOnBoth(bool moving) const;

    engine::Ref<engine::CharacterController> m_Controller;

    int m_CurrentLane = 1;
    glm::vec3 m_HorizontalPosition{0.0f};
    glm::vec3 m_prevHorizontalPosition{0.0f};
    glm::vec3 m_horizontalMoveDirection{0.0f};
    float m_VerticalVelocity = 0.0f;
    float m_StartJumpPosition = 0.0f;
    bool m_Jumping = false;
    bool m_TakingOff = false; // a jump that has not yet left the ground probe's reach
    int m_JumpFrame = -1;     // the frame the last jump was taken in
    bool m_Sliding = false;
    float m_SlideStart = 0.0f;
    float m_RandomSlide = 0.0f;
    bool m_BlockInput = false;
    bool m_lockIsGround = false;
    int m_Coins = 0;
    int m_Premium = 0;
    int m_CurrentLife = 0;
    std::vector<engine::Ref<Collectable>> m_ActiveConsumables;
    uint32_t m_ObstacleLayer = 0;
};
