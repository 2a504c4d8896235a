#pragma once
// The code-built catalogue with one model of every triggered kind in every zone and a tutorial marker with
// its hint, a track manager that stands idle (its object switched off, as between runs), a car whose own
// behaviours are off, a sound manager on the recording backend and a sky with four solid pictures.
#include "TrackCatalogueFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "game/audio/AudioTest.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/TriggerableFallFromSkyController.h"
#include "game/track/placeholders/TriggerableMovableController.h"
#include "game/track/placeholders/TriggerableTunnelController.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/SkyManager.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/TutorialUI.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/MobileInput.h"

#include <functional>
#include <string>
#include <vector>

// Reads the swipes once per frame, as the car's controller does before it handles input.
class SwipeTicker : public engine::Component
{
protected:
    void Update() override { MobileInput::Instance()->Tick(); }
};

using Marker = TriggerableTutorialController::TutorialTriggerType;

class TriggerableFixture : public TrackCatalogueFixture
{
protected:
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        audio = &engine::NullAudioBackend::Install();
        script = &engine::ScriptedInputBackend::Install();
        SaveManager::Create();
        Install({"tutorial", "space"});
        for (ThemeZone& zone : m_Data.zones)
        {
            zone.triggerableMovable = {Model<TriggerableMovableController>("Mover")};
            zone.triggerableBooster = {Model<TriggerableBoosterController>("Pad")};
            zone.triggerableFallFromSky = {FallingModel()};
            zone.tunnel = Model<TriggerableTunnelController>(zone.name + "Tunnel");
        }
        m_Data.zones[1].fogColor = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
        m_Data.zones[1].fogStart = 12.0f;
        m_Data.zones[1].fogEnd = 34.0f;
        m_Data.zones[1].lightColor = glm::vec4(0.5f, 0.6f, 0.7f, 1.0f);
        m_Data.zones[1].lightIntensity = 0.8f;
        engine::GameObject* marker = Template("Marker");
        marker->AddComponent<TriggerableTutorialController>()->tutorialUI =
            &TutorialUI::CreateHint(marker->transform());
        m_Data.triggerableTutorial = marker;
        ThemeDatabase::PrepareObjectPools();

        BuildSounds();
        BuildTrackAndCar();
        BuildSky();
        swipes = engine::GameObject::Create("Swipes")->AddComponent<SwipeTicker>();
        Step(); // the sound manager and the sky wake up
    }

    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        TrackCatalogueFixture::TearDown();
    }

    template <class T> engine::GameObject* Model(const std::string& name)
    {
        engine::GameObject* model = Model(name);
        model->AddComponent<T>();
        return model;
    }
    using TrackCatalogueFixture::Model;

    // A falling part "Block" with one visible piece, and no animation.
    engine::GameObject* FallingModel()
    {
        engine::GameObject* model = Template("Faller");
        auto* falling = model->AddComponent<TriggerableFallFromSkyController>();
        engine::GameObject* block = engine::GameObject::Create("Block", &model->transform());
        block->transform().SetLocalPosition(glm::vec3(0.5f, 0.0f, 0.25f));
        falling->obstacle = block;
        falling->meshRenderer = block->AddComponent<engine::MeshRenderer>();
        falling->height = 6.0f;
        falling->fallTime = 0.4f;
        return model;
    }

    // Game sounds on the recording backend; the names are cached on the first frame.
    static void BuildSounds()
    {
        audio_testing::AudioTest::MakeSoundManager(
            {}, {audio_testing::Clip("Boost", 0.5f), audio_testing::Clip("Fall", 0.5f),
                 audio_testing::Clip("Jump", 0.5f), audio_testing::Clip("Slide", 0.5f)});
    }

    void BuildTrackAndCar()
    {
        engine::GameObject* trackObject = engine::GameObject::Create("TrackManager");
        track = trackObject->AddComponent<TrackManager>();
        light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
        track->gameLight = light;
        trackObject->SetActive(false);
        track->minSpeed = 10.0f;
        track->maxSpeed = 30.0f;
        track->SetSpeed(10.0f);

        engine::GameObject* carObject = engine::GameObject::Create("Car");
        carObject->AddComponent<engine::CharacterController>();
        car = carObject->AddComponent<CharacterInputController>();
        car->SetEnabled(false);
        car->trackManager = track;
        engine::GameObject* colliderObject = engine::GameObject::Create("Collider", &carObject->transform());
        colliderObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        collider = colliderObject->AddComponent<CharacterCollider>();
        collider->SetEnabled(false);
        collider->controller = car;
        car->characterCollider = collider;
        track->characterController = car;
    }

    void BuildSky()
    {
        engine::GameObject* skyObject = engine::GameObject::Create("Sky");
        skyObject->SetActive(false);
        sky = skyObject->AddComponent<SkyManager>();
        for (uint8_t i = 0; i < 4; ++i)
        {
            sky->skyTextures.push_back(engine::Texture::Solid(i, i, i));
        }
        skyObject->SetActive(true);
    }

    // A live segment of zone `zoneIndex` with one placeholder in its centre lane; the first frame makes its
    // model.
    TriggerableController* Place(const std::function<void(TriggerableController&)>& setup, int zoneIndex = 1)
    {
        SegmentController* source = Segment("Holder", 1);
        RowController* row = source->gameObject().GetComponentInChildren<RowController>(true);
        auto* placeholder = engine::GameObject::Create("Holder", &row->center->transform())
                                ->AddComponent<TriggerableController>();
        setup(*placeholder);
        SegmentController* copy = engine::Instantiate(*source);
        copy->assignedZoneIndex = zoneIndex;
        Step();
        return copy->gameObject().GetComponentInChildren<TriggerableController>();
    }

    TriggerableController* PlaceKind(TriggerableType kind)
    {
        return Place([kind](TriggerableController& placeholder) { placeholder.type = kind; });
    }

    TriggerableController* PlaceMarker(Marker marker, Direction direction = Direction::None)
    {
        return Place(
            [marker, direction](TriggerableController& placeholder)
            {
                placeholder.type = TriggerableType::Tutorial;
                placeholder.tutorialTriggerType = marker;
                placeholder.direction = direction;
            });
    }

    static TriggerableTutorialController* MarkerOf(const TriggerableController& placeholder)
    {
        return placeholder.GetComponentInChildren<TriggerableTutorialController>();
    }

    // The hint's container of a marker: shown while its action waits.
    static bool HintShown(const TriggerableController& placeholder)
    {
        const TriggerableTutorialController* marker = MarkerOf(placeholder);
        const TutorialUI* hint = marker != nullptr ? marker->tutorialUI.Get() : nullptr;
        return hint != nullptr && hint->transform().parent()->gameObject().activeSelf();
    }

    // Lets the car's controller run its frames and read the swipes itself, as in a run.
    void DriveTheCar()
    {
        swipes->SetEnabled(false);
        car->SetEnabled(true);
        track->StartMove();
    }

    // Gestures of the player, one after the other. A swipe goes a fifth of the screen's width that way.
    void Swipe(glm::vec2 direction)
    {
        const glm::vec2 from{540.0f, 960.0f};
        script->Drag(from, from + direction * 0.2f * static_cast<float>(engine::Screen::width()), 1);
        PlayScript();
    }
    void Press(engine::KeyCode key)
    {
        script->PressKey(key);
        PlayScript();
    }
    void PlayScript()
    {
        while (script->pendingFrames() > 0)
        {
            Step();
        }
    }

    engine::NullAudioBackend* audio = nullptr;
    engine::ScriptedInputBackend* script = nullptr;
    TrackManager* track = nullptr;
    engine::Light* light = nullptr;
    CharacterInputController* car = nullptr;
    CharacterCollider* collider = nullptr;
    SkyManager* sky = nullptr;
    SwipeTicker* swipes = nullptr;
};
