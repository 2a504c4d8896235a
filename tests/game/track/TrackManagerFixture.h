#pragma once
// The smallest run: the code-built catalogue, a player record, a world curver, a track manager and a car
// whose own behaviour is switched off. A stand-in drives the car forward at the track's speed, so a test sees
// only what the track manager does with it.
#include "TrackCatalogueFixture.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/audio/SoundManager.h"
#include "game/persistence/SaveManager.h"
#include "game/track/run/TrackManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <memory>
#include <string>
#include <vector>

// Moves the car along +z at the track's speed while the track moves, as the vehicle controller does.
class TrackFollower : public engine::Component
{
public:
    engine::Ref<TrackManager> track;

protected:
    void Update() override
    {
        const TrackManager* manager = track.Get();
        if (manager != nullptr && manager->isMoving())
        {
            transform().Translate(glm::vec3(0.0f, 0.0f, manager->speed() * engine::Time::deltaTime()));
        }
    }
};

class TrackManagerFixture : public TrackCatalogueFixture
{
protected:
    static constexpr float k_Step = 0.125f; // exact in binary, so distances add up without rounding

    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        audio = &engine::NullAudioBackend::Install();
        SaveManager::Create();
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    }

    PlayerData& record() const { return SaveManager::instance()->playerData; }

    // The catalogue, then the scene: track manager first, so it measures the car before the car moves.
    void BuildRun(float speed = 10.0f)
    {
        Install();
        for (auto* pattern : {&m_Data.tutorialProgressionPattern, &m_Data.firstZoneProgressionPattern,
                              &m_Data.defaultProgressionPattern})
        {
            *pattern = std::vector<LevelEditorEnums::SegmentType>(4, LevelEditorEnums::SegmentType::Easy);
        }
        m_Data.easySegments = {Segment("Easy", 3)};
        m_Data.zones[0].curvedDirections = {Direction::Left, Direction::None, Direction::None,
                                            Direction::None};

        engine::GameObject* trackObject = engine::GameObject::Create("TrackManager");
        track = trackObject->AddComponent<TrackManager>();
        curver = engine::GameObject::Create("WorldCurver")->AddComponent<WorldCurver>();
        track->worldCurver = curver;

        engine::GameObject* carObject = engine::GameObject::Create("Car");
        carObject->AddComponent<engine::CharacterController>();
        car = carObject->AddComponent<CharacterInputController>();
        car->SetEnabled(false);
        car->minSpeed = speed;
        car->maxSpeed = speed;
        car->accelleration = 0.0f;
        engine::GameObject* colliderObject = engine::GameObject::Create("Collider", &carObject->transform());
        colliderObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        collider = colliderObject->AddComponent<CharacterCollider>();
        collider->controller = car;
        car->characterCollider = collider;
        carObject->AddComponent<TrackFollower>()->track = track;
        track->characterController = car;
        // The manager's own copy of the speeds, for a car whose stats copy is not in play.
        track->minSpeed = speed;
        track->maxSpeed = speed;
        track->accelleration = 0.0f;
    }

    // A sound manager that knows the countdown sound; its first frame caches the names.
    void AddSoundManager()
    {
        engine::GameObject* object = engine::GameObject::Create("SoundManager");
        auto* sounds = object->AddComponent<SoundManager>();
        sounds->audioSourceUI =
            engine::GameObject::Create("UISounds", &object->transform())->AddComponent<engine::AudioSource>();
        sounds->audioSourceGame = engine::GameObject::Create("GameSounds", &object->transform())
                                      ->AddComponent<engine::AudioSource>();
        sounds->audioContainer = std::make_shared<AudioContainer>();
        sounds->audioContainer->audioGame = {engine::AudioClip::FromSamples(
            TrackManager::k_Countdown, std::vector<float>(100, 0.0f), 1, 1000)};
    }

    // Begins a run and lays its segments out, then starts the track at once instead of counting down.
    void BeginMoving()
    {
        track->Begin();
        Step(1, k_Step);
        track->StartMove();
    }

    float CarZ() const { return car->transform().position().z; }

    TrackManager* track = nullptr;
    WorldCurver* curver = nullptr;
    CharacterInputController* car = nullptr;
    CharacterCollider* collider = nullptr;
    engine::NullAudioBackend* audio = nullptr;
};
