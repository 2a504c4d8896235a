/*
 * Turns trigger contacts into game effects: a pick-up goes to the car controller, an obstacle
 * costs a life or only bumps, and triggered track content is set going. The controller reference
 * is the hub, since the driver, the car, the coins and the track are all reached through it. Timed
 * effects run as routines that share flags with the contact code, such as m_Invincible, isBoosting
 * and canPlayVoicedSound. Init has to run once the car is in place and before a blink starts,
 * because it gathers the renderers that the blink colours.
 */
#include "game/vehicle/CharacterCollider.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/MagnetSystem.h"
#include "game/track/run/MultiplierSystem.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/EmissionBlink.h"

namespace
{
using engine::Animator;

struct AnimationHashes
{
    int hit = Animator::StringToHash("Hit");
    int boost = Animator::StringToHash("Boost");
};

// A function-local static, so the names are hashed once, on the first call, and not during static
// initialisation.
const AnimationHashes& Hashes()
{
    static const AnimationHashes hashes;
    return hashes;
}

constexpr float k_PickupVolume = 0.4f;
constexpr float k_BumpVolume = 10.0f;
constexpr float k_CrashVolume = 5.0f;
constexpr float k_VoiceVolume = 2.0f;
constexpr float k_OpsDelay = 1.5f;
constexpr float k_CheerDelay = 1.0f;
// Added to k_CheerDelay, this keeps the voiced pick-up sound to one in 4 s.
constexpr float k_CheerRest = 3.0f;
constexpr float k_SideProbeForward = 0.75f;
constexpr float k_SideProbeLift = 0.1f; // of the box height
constexpr float k_BoostFadeRate = 0.1f; // the surplus is gone 10 s into the fade
const glm::vec4 k_BlinkColor{1.0f, 0.921569f, 0.0156863f, 1.0f};

void PlayGameSound(const char* clip, float volume)
{
    SoundManager::Instance()->PlayGameSound(clip, volume);
}

// Relies on the upper bound of Range being exclusive: five clips must give an index from 0 to 4,
// as 5 would read past the array.
template <size_t N> const char* PickOne(const std::array<const char*, N>& clips)
{
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

void SetShown(const engine::Ref<engine::ParticleSystem>& particle, bool shown)
{
    if (engine::ParticleSystem* effect = particle.Get())
    {
        effect->gameObject().SetActive(shown);
    }
}

engine::Animator* CarAnimator(const Character& character)
{
    const Vehicle* car = character.vehicle.Get();
    return car != nullptr ? car->GetComponent<Animator>() : nullptr;
}

// Takes a pointer to the member, so one helper serves every cheat flag. With no save manager the
// answer is false, which leaves normal rules in force.
bool CheatOn(bool PlayerCheats::*cheat)
{
    const SaveManager* save = SaveManager::instance();
    return save != nullptr && save->playerCheats.*cheat;
}

// Runs its action when the routine holding it ends, however it ends: a stopped routine is destroyed.
template <class Action> class OnExit
{
public:
    explicit OnExit(Action action) : m_Action(action) {}
    // A copy would run the action a second time when it was destroyed.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { m_Action(); }

private:
    Action m_Action;
};
} // namespace

void CharacterCollider::Start()
{
    // The call also fills the cached reference. Without a box the component keeps running: Slide
    // does nothing and the side probe starts at the object's own height.
    if (Box() == nullptr)
    {
        engine::Log::Error("CharacterCollider on '" + gameObject().name() + "' has no BoxCollider");
    }
    m_InvincibleCoroutine = {};
    canPlayVoicedSound = true;
}

void CharacterCollider::OnDisable()
{
    // A routine stopped midway never reaches its own clean-up, so the glow has to be taken off
    // here when the object goes inactive.
    DisableInvincibility();
}

void CharacterCollider::Init()
{
    SetShown(koParticle, false);
    SetShown(invicibleParticle, false);
    SetShown(magnetParticle, false);
    MagnetSystem* magnet = magnetSystem.Get();
    if (magnet != nullptr && CheatOn(&PlayerCheats::magnet))
    {
        // The cheat only switches the magnet on; without it the magnet is left in the state it
        // had.
        magnet->gameObject().SetActive(true);
    }
    if (const engine::GameObject* zone = multiplierSystem.Get())
    {
        if (auto* multiplier = zone->GetComponent<MultiplierSystem>())
        {
            multiplier->PrepareClones();
        }
    }
    // A blink still looping from before reads this flag too, and ends on its next pass.
    m_Invincible = false;
    // Gathered again at each Init because the driver or car may have changed since the last one.
    GatherGlows();
}

void CharacterCollider::GatherGlows()
{
    const Character* character = Driver();
    const Vehicle* car = character != nullptr ? character->vehicle.Get() : nullptr;
    const engine::GameObject* carObject = car != nullptr ? &car->gameObject() : nullptr;
    // The car hangs below the driver in the hierarchy, so the driver's set is handed the car
    // object as well, while the car's renderers get a set of their own.
    m_DriverGlow.Gather(character != nullptr ? &character->gameObject() : nullptr, carObject);
    m_CarGlow.Gather(carObject);
}

void CharacterCollider::RestoreEmission()
{
    m_DriverGlow.Clear();
    m_CarGlow.Clear();
}

void CharacterCollider::OnTriggerEnter(engine::Collider& other)
{
    // The first matching layer wins and other layers pass without effect.
    const int layer = other.gameObject().layer();
    if (layer == engine::LayerMask::k_Collectable)
    {
        OnCollectableContact(other.gameObject());
    }
    else if (layer == ObstacleController::obstacleLayer)
    {
        OnObstacleContact(other);
    }
    else if (layer == TriggerableController::triggerableLayer)
    {
        OnTriggerableContact(other.gameObject());
    }
}

void CharacterCollider::OnCollectableContact(engine::GameObject& other)
{
    Collectable* collectable = other.GetComponentInChildren<Collectable>();
    if (collectable == nullptr)
    {
        engine::Log::Error("CharacterCollider: '" + other.name() +
                           "' is on the collectable layer but carries no Collectable");
        return;
    }
    CharacterInputController* car = controller.Get();
    // Leaving here keeps the pick-up active and unspent, since nothing could take its value.
    if (car == nullptr)
    {
        engine::Log::Error("CharacterCollider on '" + gameObject().name() + "' has no car controller; '" +
                           other.name() + "' is not picked up");
        return;
    }
    // Both values are read before UseCollectable, which may dispose of the collectable.
    const CollectableType type = collectable->GetConsumableType();
    const bool playCoinSound = collectable->shouldPlaySound;
    car->UseCollectable(*collectable);
    // Everything but a plain COIN counts as a power-up for sound, so PREMIUM and FAT_COIN cheer
    // too. While the cheer is resting, the short clip plays at 0.4 instead of 2.0.
    if (type != CollectableType::COIN)
    {
        if (canPlayVoicedSound)
        {
            StartCoroutine(PowerUpSound());
        }
        else
        {
            PlayGameSound(k_Powerup, k_PickupVolume);
        }
    }
    else if (playCoinSound)
    {
        PlayGameSound(k_Coin, k_PickupVolume);
    }
    // The collectable may sit on a child, so the object that was touched is switched off in its
    // own right.
    other.SetActive(false);
    if (engine::ParticleSystem* effect = collisionCollectable.Get())
    {
        effect->Play();
    }
}

void CharacterCollider::OnObstacleContact(engine::Collider& other)
{
    if (engine::ParticleSystem* effect = collisionParticle.Get())
    {
        effect->Play();
    }
    Obstacle* obstacle = other.GetComponent<Obstacle>();
    // A bump costs no life, leaves the car moving and keeps the obstacle's collider on, yet the
    // obstacle still gets its Impact call.
    if (m_Invincible || CheatOn(&PlayerCheats::invincible))
    {
        PlayGameSound(k_Bump, k_BumpVolume);
        if (obstacle != nullptr)
        {
            obstacle->Impact(*this);
        }
        return;
    }
    StartCoroutine(CrashSound());
    CharacterInputController* car = controller.Get();
    if (car != nullptr)
    {
        // Stops the track first, so input is ignored and forward movement is zero from here on.
        car->StopMoving();
    }
    other.SetEnabled(false); // one obstacle costs at most one life
    if (obstacle != nullptr)
    {
        obstacle->Impact(*this);
    }
    if (car == nullptr)
    {
        return;
    }
    // Nothing here tests for the last life; whoever reads currentLife decides whether the run is
    // over.
    car->SetCurrentLife(car->currentLife() - 1);
    if (const Character* character = Driver())
    {
        for (Animator* animator : {CarAnimator(*character), character->animator.Get()})
        {
            if (animator != nullptr)
            {
                animator->SetTrigger(Hashes().hit);
            }
        }
    }
    // Comes last so that the record holds the totals as they stand after the obstacle's Impact.
    PopulateStopData();
}

void CharacterCollider::OnTriggerableContact(engine::GameObject& other)
{
    // The trigger is a child of the piece it sets off, so the search covers the parent's whole
    // subtree. A TriggerableController found there takes precedence, and a WalkableController
    // beside it is then not moved.
    engine::GameObject* parent = other.parentObject();
    if (parent == nullptr)
    {
        return;
    }
    if (auto* triggerable = parent->GetComponentInChildren<TriggerableController>())
    {
        triggerable->Trigger();
    }
    else if (auto* walkable = parent->GetComponentInChildren<WalkableController>())
    {
        walkable->Move();
    }
}

// Both directions scale the current box, so calls must strictly alternate: a second true in a row
// would leave a quarter of the height. The controller's m_Sliding flag guards this.
void CharacterCollider::Slide(bool sliding)
{
    engine::BoxCollider* box = Box();
    if (box == nullptr)
    {
        return;
    }
    if (sliding)
    {
        box->SetSize(box->size() * k_SlidingColliderScale);
        // Uses the height already halved. A box 2 high centred at 1 becomes 1 high centred at 0.5,
        // so its bottom stays at 0.
        box->SetCenter(box->center() - glm::vec3(0.0f, box->size().y * 0.5f, 0.0f));
    }
    else
    {
        // The reverse order matters: the centre rises by half the low height, 0.5 back to 1,
        // before the height doubles to 2. Swapping the two lines would lift it by 1.
        box->SetCenter(box->center() + glm::vec3(0.0f, box->size().y * 0.5f, 0.0f));
        box->SetSize(box->size() * k_NotSlidingColliderScale);
    }
}

bool CharacterCollider::IsWalkableNear(const glm::vec3& direction, float distance)
{
    const engine::BoxCollider* box = Box();
    const float boxHeight = box != nullptr ? box->bounds().size().y : 0.0f;
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, boxHeight * k_SideProbeLift, 0.0f);
    // The z of the given direction is ignored and replaced by the forward slant, so the probe
    // looks at the lane beside and ahead of the car.
    const glm::vec3 slanted =
        transform().TransformDirection(glm::vec3(direction.x, direction.y, k_SideProbeForward));
    // One slot in m_SideHits is enough, since only whether something was hit matters.
    return engine::Physics::Raycast(origin, slanted, distance,
                                    engine::LayerMask::Bit(WalkableController::walkableLayer),
                                    m_SideHits) > 0;
}

void CharacterCollider::SetInvincible(float timer)
{
    // Raised before the old routine is replaced, so an earlier starter sees a different number and
    // knows its period is over.
    ++m_InvinciblePeriod;
    StopCoroutine(m_InvincibleCoroutine);
    m_InvincibleCoroutine = StartCoroutine(InvincibleTimer(timer));
}

void CharacterCollider::DisableInvincibility()
{
    StopCoroutine(m_InvincibleCoroutine);
    m_InvincibleCoroutine = {};
    // Clears the glow only when both sets hold renderers; before the first Init they are empty and
    // there is nothing to restore.
    if (!m_DriverGlow.empty() && !m_CarGlow.empty())
    {
        RestoreEmission();
    }
}

engine::Routine CharacterCollider::InvincibleTimer(float timer)
{
    m_Invincible = true;
    float time = 0.0f;
    if (engine::ParticleSystem* effect = invicibleParticle.Get())
    {
        effect->gameObject().SetActive(true);
        effect->Play();
    }
    // Clearing m_Invincible from outside ends the blink early, through the same clean-up as a full
    // run. A timer of zero skips the loop and drops the flag at once.
    while (time < timer && m_Invincible)
    {
        // The phase comes from the game clock, not from this period's own time, so the driver and
        // the car blink together and a restart does not jump the phase.
        const float blink = EmissionBlink::Factor(engine::Time::time());
        m_DriverGlow.Show(EmissionBlink::Blend(m_DriverGlow.baseColor(), k_BlinkColor, blink));
        m_CarGlow.Show(EmissionBlink::Blend(m_CarGlow.baseColor(), k_BlinkColor, blink));
        co_await engine::NextFrame();
        time += engine::Time::deltaTime();
    }
    RestoreEmission();
    if (engine::ParticleSystem* effect = invicibleParticle.Get())
    {
        effect->Stop();
        effect->gameObject().SetActive(false);
    }
    m_Invincible = false;
}

void CharacterCollider::Boost(float powerBoost)
{
    const Character* character = Driver();
    const Vehicle* vehicle = character != nullptr ? character->vehicle.Get() : nullptr;
    if (vehicle == nullptr)
    {
        engine::Log::Error("CharacterCollider: no car to boost");
        return;
    }
    // Each unlocked boost bar adds BAR_BOOST_VALUE to the car's basic duration.
    const float timer = vehicle->vehicleStats.GetBoostDuration() +
                        static_cast<float>(vehicle->unlockedStats.boostBars) * VehicleStats::BAR_BOOST_VALUE;
    Boost(powerBoost, timer);
}

void CharacterCollider::Boost(float powerBoost, float timer)
{
    CharacterInputController* car = controller.Get();
    if (car == nullptr)
    {
        return;
    }
    // Boosts add up: a second one raises the surplus still left from the first.
    car->speedBoost += powerBoost;
    // The clock stands still during the wait in BoostTimer, so the fade starts from zero; a boost
    // taken during the fade sets it back there.
    m_boostTime = 0.0f;
    const Character* character = Driver();
    if (Animator* driver = character != nullptr ? character->animator.Get() : nullptr)
    {
        driver->SetBool(Hashes().boost, true);
    }
    // A boost while a timer runs only raises the surplus and restarts the fade clock.
    if (!isBoosting)
    {
        m_BoostCoroutine = StartCoroutine(BoostTimer(timer));
    }
}

engine::Routine CharacterCollider::BoostTimer(float timer)
{
    isBoosting = true;
    // The flag follows the timer even when the timer is cut short (its object deactivated at the run's end),
    // so a later boost always finds a timer to fade it.
    const OnExit clearFlag([] { isBoosting = false; });
    co_await engine::WaitForSeconds(timer);
    CharacterInputController* car = controller.Get();
    float last = car != nullptr ? car->speedBoost : 0.0f;
    while (last > 0.0f && car != nullptr)
    {
        last = car->speedBoost;
        // The factor is applied to what the last frame left, so the fade compounds: 1 s in, a
        // frame keeps about 97 percent, and 5 s in it keeps half. At 10 s the factor is zero,
        // which lets the loop end.
        car->speedBoost = last * (1.0f - glm::smoothstep(0.0f, 1.0f, k_BoostFadeRate * m_boostTime));
        co_await engine::NextFrame();
        m_boostTime += engine::Time::deltaTime();
        // Fetched again after the pause, because the controller may have been destroyed in the
        // meantime.
        car = controller.Get();
    }
}

engine::Routine CharacterCollider::CrashSound()
{
    PlayGameSound(k_Crash, k_CrashVolume);
    co_await engine::WaitForSeconds(k_OpsDelay);
    PlayGameSound(PickOne(k_Ops), k_VoiceVolume);
}

engine::Routine CharacterCollider::PowerUpSound()
{
    canPlayVoicedSound = false;
    // A sequence cut short (the car deactivated at the run's end) must not silence the cheers for good.
    const OnExit allowAgain([this] { canPlayVoicedSound = true; });
    PlayGameSound(k_Powerup, k_VoiceVolume);
    co_await engine::WaitForSeconds(k_CheerDelay);
    PlayGameSound(PickOne(k_Awesome), k_VoiceVolume);
    co_await engine::WaitForSeconds(k_CheerRest);
}

// A missing box is not remembered, so the lookup is repeated on the next call.
engine::BoxCollider* CharacterCollider::Box()
{
    // Looked up on first use, so a run set up before the first frame finds it too.
    if (!m_Collider)
    {
        m_Collider = GetComponent<engine::BoxCollider>();
    }
    return m_Collider.Get();
}

const Character* CharacterCollider::Driver() const
{
    const CharacterInputController* car = controller.Get();
    return car != nullptr ? car->character.Get() : nullptr;
}

// Copies plain values, so later changes to the run do not alter the record. Without a controller
// the driver is missing too, and the name is empty and the numbers zero.
void CharacterCollider::PopulateStopData()
{
    const CharacterInputController* car = controller.Get();
    const Character* character = Driver();
    m_DeathData.character = character != nullptr ? character->characterName : "";
    m_DeathData.coins = car != nullptr ? car->coins() : 0;
    m_DeathData.premium = car != nullptr ? car->premium() : 0;
    const TrackManager* track = car != nullptr ? car->trackManager.Get() : nullptr;
    m_DeathData.score = track != nullptr ? track->score() : 0;
    m_DeathData.worldDistance = track != nullptr ? track->worldDistance() : 0.0f;
}
