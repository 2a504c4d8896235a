/*
 * Builds a complete run scene in SetUp and gives the tests helpers to start a run, swipe, place
 * things on the road and read back the car's position and the sounds played. A test normally calls
 * BeginRun first, then queues input or places objects, and then steps the engine until something
 * happens. The scene's parts are reached through the fixture's members, which SetUp fills.
 * Scripted input and recorded audio let a test check a run without a device.
 */
#pragma once
// The smallest run scene for the car: the code-built track catalogue, a walkable road, the track manager, the
// car root with its capsule and vehicle controller, the hit box child with the collider, and a driver in a
// car, each with an animator that knows every parameter the car sets. Audio is recorded, input scripted, the
// player record new.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
#include "game/track/TrackCatalogueFixture.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/RestartRunning.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vehicle_testing
{

using physics_tests::MakeBox;

// Collectables of the test, one class per kind so that same-kind checks see different classes.
template <CollectableType Kind> class TestCollectable : public Collectable
{
public:
    // Number of calls to each of the three hooks below. Every hook runs the base class first, so
    // the real behaviour stays in place and the count is raised only after it.
    int started = 0;
    int renewed = 0;
    int ended = 0;

    CollectableType GetConsumableType() const override { return Kind; }
    std::string GetConsumableName() const override { return "Test"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController& c) override
    {
        Collectable::Started(c);
        ++started;
    }
    void ResetTime(CharacterInputController& c) override
    {
        Collectable::ResetTime(c);
        ++renewed;
    }
    void Ended(CharacterInputController& c) override
    {
        Collectable::Ended(c);
        ++ended;
    }
};
using TestCoin = TestCollectable<CollectableType::COIN>;
using TestGem = TestCollectable<CollectableType::PREMIUM>;
using TestMagnet = TestCollectable<CollectableType::MAGNET>;
using TestInvincibility = TestCollectable<CollectableType::INVINCIBILITY>;

// The clips that BuildSoundManager creates. A sound the game looks up by name has to be listed
// here for tests to find it with Played.
inline const std::vector<std::string>& GameClipNames()
{
    static const std::vector<std::string> names{"Jump",  "Slide",     "Coin",  "Powerup", "Crash",
                                                "Bump",  "Awesome01", "Yay01", "Yay02",   "Yay03",
                                                "Yay04", "Ops01",     "Ops02", "Boost"};
    return names;
}

// Parameters of both animators, and a hit state that ends 0.5 s after the trigger; on the driver's, leaving
// it restarts running.
inline std::shared_ptr<engine::AnimatorController> RunController(bool restartsRunning)
{
    using engine::AnimatorParameterType;
    // A new controller for each call, so the driver and the car share no states, and a test can
    // add to its own without touching another's.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "run";
    for (const char* name : {"Dead", "Moving", "Jumping", "Sliding", "Turning", "Boost"})
    {
        controller->AddParameter(name, AnimatorParameterType::Bool);
    }
    for (const char* name : {"JumpSpeed", "DriftRandom", "TurningDir"})
    {
        controller->AddParameter(name, AnimatorParameterType::Float);
    }
    controller->AddParameter("Hit", AnimatorParameterType::Trigger);
    // Added first, so Run is states[0]; tests that extend the controller rely on that place.
    controller->AddState("Run", 1.0f, true);
    engine::AnimatorState& hit = controller->AddState("Hit", 0.5f, false);
    if (restartsRunning)
    {
        // Only the driver's controller gets this behaviour, so one hit restarts running once
        // although both animators play the Hit state.
        hit.behaviours.push_back(std::make_shared<RestartRunning>());
    }
    // No conditions, only an exit time of 1.0: the state returns to Run when its full 0.5 seconds
    // have played.
    hit.transitions.push_back(engine::AnimatorTransition{"Run", {}, true, 1.0f, 0.0f, false});
    // Starts from any state, so a hit interrupts whatever is playing, and does so without waiting
    // for an exit time.
    controller->anyStateTransitions.push_back(engine::AnimatorTransition{
        "Hit", {{"Hit", engine::AnimatorConditionMode::If, 0.0f}}, false, 1.0f, 0.0f, false});
    return controller;
}

// Base of the vehicle tests. A derived class can add its own helpers, but if it overrides SetUp it
// must call this one first, since the members are null until then.
class VehicleFixture : public TrackCatalogueFixture
{
protected:
    // Tuning like the scene's: jumps leave the ground probe's reach in their first frame.
    static constexpr float k_JumpTime = 6.0f;

    // The order matters. The catalogue has to be ready before the track uses it, and BuildCar
    // links the car to the track, so BuildTrack comes first. The save manager must exist before
    // anything reads the player record.
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        InstallCatalogue();
        audio = &engine::NullAudioBackend::Install();
        input = &engine::ScriptedInputBackend::Install();
        // A fixed size keeps the swipes below the same length in each test: their start at (500,
        // 1000) is the middle of this screen.
        engine::Screen::SetSize(1000, 2000);
        SaveManager::Create();
        BuildSoundManager();
        BuildRoad();
        BuildTrack();
        BuildCar();
        Step(); // everyone wakes and starts
        // Drops what was played while the scene started, so that Played reports only sounds from
        // the test itself.
        audio->ClearPlayed();
    }

    // References into the save manager's own data, so a test can change the record in place and
    // the game sees the change.
    PlayerData& record() const { return SaveManager::instance()->playerData; }
    PlayerCheats& cheats() const { return SaveManager::instance()->playerCheats; }

    // The run as the track manager starts it: the car set up, the segments laid out, the track released at
    // once.
    void BeginRun(float speed = 10.0f)
    {
        // Init and Begin prepare the car before the track is stepped. The speed is set before
        // StartMove, so the run begins at the speed the test asked for.
        controller->Init();
        controller->Begin();
        // The same three zones whose patterns InstallCatalogue fills with plain segments, so
        // whichever zone comes up, the road holds no surprises.
        track->zoneTypeProgressionList = {LevelEditorEnums::ZoneType::Tutorial,
                                          LevelEditorEnums::ZoneType::FirstZone,
                                          LevelEditorEnums::ZoneType::DefaultZone};
        track->SetSpeed(speed);
        // This step lays out the segments while the track is still held, and the one after
        // StartMove is the first with the track released. A test therefore begins with the run
        // already under way.
        Step();
        track->StartMove();
        Step();
        // Sounds from the start of the run are dropped too, so a test sees only what it causes
        // itself.
        audio->ClearPlayed();
    }

    // World position of the root object, not of the hit box. The root stays above the road even
    // when the car is on the ground.
    float carX() const { return controller->transform().position().x; }
    float carY() const { return controller->transform().position().y; }
    float carZ() const { return controller->transform().position().z; }

    // Frames until the predicate holds, at most `limit`; -1 when it never does.
    template <class Predicate> int StepUntil(Predicate predicate, int limit = 600)
    {
        // Steps before it asks, so a predicate that is already true still costs one frame and
        // gives 1. The default limit of 600 frames is ten seconds. Tests should compare the result
        // with -1, or a condition that never came true goes unnoticed.
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step();
            if (predicate())
            {
                return frame;
            }
        }
        return -1;
    }

    // A swipe of the first finger from the middle of the screen, one screen tenth long.
    void Swipe(glm::vec2 direction, int frame = 0)
    {
        // The direction should have length 1: the drag is 100 pixels times it, made in two moves.
        // The frame argument delays the start, counted from now, so several swipes can be queued
        // before stepping.
        const glm::vec2 from(500.0f, 1000.0f);
        input->Drag(from, from + direction * 100.0f, 2, 0, frame);
    }

    std::vector<engine::PlayedSound> Played(const std::string& clip) const
    {
        // Copies in the order they were played, so the size of the result is the number of times
        // the clip was heard since the last ClearPlayed.
        std::vector<engine::PlayedSound> found;
        std::ranges::copy_if(audio->played(), std::back_inserter(found),
                             [&clip](const engine::PlayedSound& sound) { return sound.clip == clip; });
        return found;
    }
    bool PlayedAny(std::initializer_list<const char*> clips) const
    {
        // For sounds chosen at random from a group, where a test can only know that one of them
        // must have been played.
        return std::ranges::any_of(clips, [this](const char* clip) { return !Played(clip).empty(); });
    }

    // An obstacle in the middle lane `z` units down the track; its visible part is `model`.
    Obstacle* PlaceObstacle(float z, engine::GameObject** model = nullptr)
    {
        // The box is 1 unit high and centred at 0.5, so it stands on the road, whose surface is at
        // height 0. At 2 units wide and centred on x 0, it reaches one unit to each side of the
        // middle.
        engine::GameObject* object =
            MakeBox("Obstacle", glm::vec3(0.0f, 0.5f, z), glm::vec3(2.0f, 1.0f, 0.5f),
                    engine::LayerMask::k_Obstacle, true);
        auto* obstacle = object->AddComponent<Obstacle>();
        // A separate child, so a test can tell the visible part from the box that is hit. Pass a
        // pointer as the second argument to get hold of it.
        engine::GameObject* visible = engine::GameObject::Create("Visible", &object->transform());
        obstacle->obstacleReference = visible;
        if (model != nullptr)
        {
            *model = visible;
        }
        return obstacle;
    }

    template <class Kind> Kind* PlaceCollectable(float z, const std::string& name = "Pickup")
    {
        // Half a unit in size, on the collectable layer, in the middle of the road at the height
        // the car drives through. Use this one when the car is to pick it up by driving.
        engine::GameObject* object =
            MakeBox(name, glm::vec3(0.0f, 0.5f, z), glm::vec3(0.5f), engine::LayerMask::k_Collectable, true);
        return object->AddComponent<Kind>();
    }

    template <class Kind> Kind* MakeCollectable(const std::string& name = "Pickup")
    {
        // Has no box and no place on the track, so the car cannot run into it. It is for tests
        // that hand the collectable to the controller directly.
        return engine::GameObject::Create(name)->AddComponent<Kind>();
    }

    // Plain pointers to objects that SetUp creates in the scene; the fixture does not own them. A
    // test that destroys one of these objects must not use its pointer afterwards.
    engine::NullAudioBackend* audio = nullptr;
    engine::ScriptedInputBackend* input = nullptr;
    SoundManager* sounds = nullptr;
    TrackManager* track = nullptr;
    CharacterInputController* controller = nullptr;
    engine::CharacterController* capsule = nullptr;
    CharacterCollider* collider = nullptr;
    engine::BoxCollider* hitBox = nullptr;
    Character* driver = nullptr;
    Vehicle* car = nullptr;
    engine::Animator* driverAnimator = nullptr;
    engine::Animator* carAnimator = nullptr;
    // Kept here as shared pointers so that a test can compare a renderer's current material with
    // the original, or read its colours after an effect.
    std::shared_ptr<engine::Material> driverMaterial;
    std::shared_ptr<engine::Material> carMaterial;

private:
    // Every zone pattern made of one kind of plain segment.
    void InstallCatalogue()
    {
        Install();
        // Points at the patterns inside the catalogue data and overwrites each with four Easy
        // segments. Install has to come first, since it provides the data that is changed here.
        for (auto* pattern : {&m_Data.tutorialProgressionPattern, &m_Data.firstZoneProgressionPattern,
                              &m_Data.defaultProgressionPattern})
        {
            *pattern = std::vector<LevelEditorEnums::SegmentType>(4, LevelEditorEnums::SegmentType::Easy);
        }
        // The only segment in the easy list, so a random choice from it has a single outcome.
        m_Data.easySegments = {Segment("Easy", 3)};
    }

    void BuildSoundManager()
    {
        engine::GameObject* object = engine::GameObject::Create("SoundManager");
        sounds = object->AddComponent<SoundManager>();
        // Two sources, one for the interface and one for the game, as children of the manager. The
        // clips below go into the game list only.
        sounds->audioSourceUI =
            engine::GameObject::Create("UISounds", &object->transform())->AddComponent<engine::AudioSource>();
        sounds->audioSourceGame = engine::GameObject::Create("GameSounds", &object->transform())
                                      ->AddComponent<engine::AudioSource>();
        sounds->audioContainer = std::make_shared<AudioContainer>();
        for (const std::string& name : GameClipNames())
        {
            // 50 silent samples on one channel at 1000 a second, so each clip lasts 0.05 seconds.
            // Tests look at the recorded name, not at what the clip contains.
            sounds->audioContainer->audioGame.push_back(
                engine::AudioClip::FromSamples(name, std::vector<float>(50, 0.0f), 1, 1000));
        }
    }

    static void BuildRoad()
    {
        // Centred at -0.5 and 1 unit high, which puts the surface at height 0. It reaches from z
        // -50 to z 1050, far enough that a run at speed 10 takes over a minute and a half to reach
        // the end.
        MakeBox("Road", glm::vec3(0.0f, -0.5f, 500.0f), glm::vec3(20.0f, 1.0f, 1100.0f),
                engine::LayerMask::k_Walkable, true);
    }

    // Leaves the track without its car; BuildCar sets that link, in both directions, once the
    // controller exists.
    void BuildTrack() { track = engine::GameObject::Create("Track")->AddComponent<TrackManager>(); }

    void BuildCar()
    {
        // The objects are nested as Car, Collider, Driver, Kart, so moving the root carries
        // everything, and moving the hit box carries the driver and the car model. All links
        // between the components are set here, before the first step.
        engine::GameObject* root = engine::GameObject::Create("Car");
        capsule = root->AddComponent<engine::CharacterController>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.0f);
        // Half the height is 0.5, so the capsule's bottom is 0.84 below the root and the root
        // rests at about 0.84 above the road.
        capsule->SetCenter(glm::vec3(0.0f, -0.34f, 0.0f)); // the bottom touches the road at the floor height
        controller = root->AddComponent<CharacterInputController>();
        controller->jumpTime = k_JumpTime;
        controller->accelleration = 0.0f; // a steady speed keeps the distances exact
        // The car and the track refer to each other, and both links are needed for the run.
        controller->trackManager = track;
        track->characterController = controller;

        engine::GameObject* hitBoxObject = engine::GameObject::Create("Collider", &root->transform());
        hitBox = hitBoxObject->AddComponent<engine::BoxCollider>();
        hitBox->SetIsTrigger(true);
        // The same centre as the capsule, so the trigger box and the capsule stay aligned. The box
        // is longer than it is wide, 1.5 units along the track.
        hitBox->SetCenter(glm::vec3(0.0f, -0.34f, 0.0f));
        hitBox->SetSize(glm::vec3(1.0f, 1.0f, 1.5f));
        collider = hitBoxObject->AddComponent<CharacterCollider>();
        // Linked both ways: the collider reports to the controller, and the controller reaches its
        // collider.
        collider->controller = controller;
        controller->characterCollider = collider;

        engine::GameObject* driverObject = engine::GameObject::Create("Driver", &hitBoxObject->transform());
        driver = driverObject->AddComponent<Character>();
        driver->characterName = "Lumo";
        driverMaterial = engine::Material::Create(glm::vec4(1.0f), "DriverSkin");
        // The driver's glow is blue and the car's is red, so the two original colours cannot be
        // mistaken for each other in a check.
        driverMaterial->SetColor(engine::ShaderIds::k_EmissionColor, glm::vec4(0.0f, 0.0f, 0.2f, 1.0f));
        engine::GameObject::Create("Body", &driverObject->transform())
            ->AddComponent<engine::MeshRenderer>()
            ->SetSharedMaterial(driverMaterial);
        driverAnimator = driverObject->AddComponent<engine::Animator>();
        // The argument gives the driver the restart after a hit, while the car's animator further
        // down gets a controller without it.
        driverAnimator->SetController(RunController(true));
        driver->animator = driverAnimator;

        engine::GameObject* carObject = engine::GameObject::Create("Kart", &driverObject->transform());
        car = carObject->AddComponent<Vehicle>();
        // This makes one bar worth 0.3 seconds, so a test that changes the number of bars can work
        // out the new boost time.
        car->vehicleStats.initialBoostBars = 5; // 1.5 s of boost
        carMaterial = engine::Material::Create(glm::vec4(1.0f), "KartSkin");
        carMaterial->SetColor(engine::ShaderIds::k_EmissionColor, glm::vec4(0.1f, 0.0f, 0.0f, 1.0f));
        carObject->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(carMaterial);
        carAnimator = carObject->AddComponent<engine::Animator>();
        carAnimator->SetController(RunController(false));
        driver->vehicle = car;
        // Set last, when the driver already has its animator and its car, so the controller gets a
        // complete character.
        controller->character = driver;
    }
};

} // namespace vehicle_testing
