// Run start and end, the countdown, moving and stopping, and the time-scale ramp of TrackManager.
#include "game/track/run/TrackManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/garage/CharacterDatabase.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/PlayAssists.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/SkyManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float k_MusicFadeTime = 0.25f;
constexpr float k_RespawnTimeRampLength = 0.3f;
constexpr float k_RespawnInvincibleTime = 4.0f;

CameraFollow* MainCameraFollow()
{
    engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->GetComponent<CameraFollow>() : nullptr;
}

// Without a car the distance is still reported, with zero coins and no slide.
RunProgress ProgressOf(const TrackManager& track, const CharacterInputController* car)
{
    return RunProgress{track.worldDistance(), car != nullptr ? car->coins() : 0,
                       car != nullptr && car->isSliding()};
}
} // namespace

void TrackManager::SetRunStartAnalytics(std::function<void()> send)
{
    s_RunStartAnalytics = std::move(send);
}

SegmentController* TrackManager::currentSegment() const
{
    return m_Segments.empty() ? nullptr : m_Segments.front().Get();
}

void TrackManager::Awake()
{
    m_ScoreAccum = 0.0f;
    s_Instance = this;
    // Room for the live segments, the two that close a zone and the few not yet far enough behind.
    m_Segments.reserve(k_DesiredSegmentCount + 4);
    m_PastSegments.reserve(k_DesiredSegmentCount + 4);
    if (consumableDatabase != nullptr)
    {
        consumableDatabase->Load();
    }
}

// Both guards return before any run state is changed. The check for zone 0 matters because
// BeginNewRun reads that zone without testing it again. The car is then held still until the
// WaitToStart coroutine releases it, for a new run and a continue alike.
void TrackManager::Begin()
{
    CharacterInputController* car = characterController.Get();
    if (car == nullptr)
    {
        engine::Log::Error("TrackManager on '" + name() + "' has no vehicle controller; the run can't begin");
        return;
    }
    if (!ThemeDatabase::Instance()->isLoaded || ThemeDatabase::Instance()->data == nullptr ||
        !ThemeDatabase::HasZone(0))
    {
        engine::Log::Error("TrackManager: the track catalogue is not loaded; the run can't begin");
        return;
    }
    if (m_Rerun)
    {
        ContinueRun(*car);
    }
    else
    {
        BeginNewRun(*car);
    }
    StopMove();
    ResetCamera(*car);
    car->Begin();
    const SaveManager* save = SaveManager::instance();
    m_Multiplier = save != nullptr ? save->playerData.multiplier : 1;
    // A countdown left from an earlier Begin has to go first, or two coroutines would both lower
    // m_TimeToStart.
    StopCoroutine(m_Countdown);
    m_Countdown = StartCoroutine(WaitToStart(false, m_Rerun));
}

void TrackManager::BeginNewRun(CharacterInputController& car)
{
    // Only -1 selects the clock. Any other seed, negative ones included, is converted to unsigned
    // and used as it is, so it repeats from run to run.
    const uint32_t seed = m_TrackSeed == -1 ? static_cast<uint32_t>(engine::Clock::Now().ticks() * 10)
                                            : static_cast<uint32_t>(m_TrackSeed);
    engine::Random::InitState(seed);
    // Taken straight after seeding, before the steps below can draw numbers, so its starting point
    // depends on the seed alone.
    m_LayoutRandom = RandomStream::StartingHere();
    m_CurrentSegmentDistance = k_StartingSegmentDistance;
    m_TotalWorldDistance = 0.0f;
    // The distance is zeroed above and the car made active before the driver is built and attached
    // to it.
    car.gameObject().SetActive(true);
    BuildDriver(car);

    currentZone = 0;
    currentSubZone = 0;
    segmentProgressionIndex = 0;
    subZoneProgressionIndex = 0;
    zoneTypeProgressionList = {LevelEditorEnums::ZoneType::Tutorial, LevelEditorEnums::ZoneType::FirstZone,
                               LevelEditorEnums::ZoneType::DefaultZone};
    m_isFirstSegment = true;
    m_isLastSegment = false;
    m_isAllSegmentsLoaded = false;

    ApplyZoneAtmosphere(ThemeDatabase::GetZone(0));
    if (WorldCurver* curver = worldCurver.Get())
    {
        curver->SetWaitTime(ThemeDatabase::Instance()->data->curvedWaitTime);
        curver->SetAnimationTime(ThemeDatabase::Instance()->data->curvedAnimationTime);
    }

    gameObject().SetActive(true);
    car.ApplyVehicleStats();
    car.gameObject().SetActive(true);
    car.SetCoins(0);
    car.SetPremium(0);

    m_Score = 0;
    m_ScoreAccum = 0.0f;
    // minSpeed is copied from the vehicle at run start, so it is read here after the car's stats
    // have been applied.
    m_Speed = minSpeed;

    if (SaveManager* save = SaveManager::instance())
    {
        // The save is written only when the call reports that zones were added.
        if (ThemeDatabase::AddMissingZones(save->playerData.availableZonesList.availableZones))
        {
            save->Save();
        }
        // Missions take their starting progress here, after distance and coins have been reset;
        // moved higher up, they would start from the previous run's values.
        save->StartRunMissions(ProgressOf(*this, &car));
    }
    SendRunStartEvent();
}

// Keeps the score, distance, speed and segments of the run and only moves the car, to the end of
// the segment it was on. The height comes from the starting position, so a car that crashed in
// mid-air is set back down. With no live segment the car keeps its own x and z.
void TrackManager::ContinueRun(CharacterInputController& car)
{
    const SegmentController* segment = currentSegment();
    const glm::vec3 end = segment != nullptr ? segment->GetEndPosition() : car.transform().position();
    car.transform().SetPosition(glm::vec3(end.x, CharacterInputController::k_StartingPosition.y, end.z));
}

void TrackManager::BuildDriver(CharacterInputController& car)
{
    const SaveManager* save = SaveManager::instance();
    const int used = save != nullptr ? save->playerData.usedCharacter : 0;
    const Character* model = nullptr;
    // The saved number indexes the player's own list of characters, whose entry is then looked up
    // in the catalogue. A missing save, a number outside the list and an unknown character all
    // leave the model null.
    if (save != nullptr && used >= 0 &&
        used < static_cast<int>(save->playerData.characterList.characters.size()))
    {
        model = CharacterDatabase::GetCharacter(
            save->playerData.characterList.characters[static_cast<size_t>(used)]);
    }
    if (model == nullptr)
    {
        engine::Log::Error("TrackManager: the player's driver number " + std::to_string(used) +
                           " is not in the driver catalogue; the car runs without one");
        // Even without a driver the car needs its manager and Init; the run goes on after the
        // error.
        car.trackManager = this;
        car.Init();
        return;
    }
    Character* driver = engine::Instantiate(*model);
    engine::Transform& driverTransform = driver->transform();
    // Moved to the origin with no rotation before it is parented, so the placement stored in the
    // model is not carried into the car.
    driverTransform.SetPosition(glm::vec3(0.0f));
    driverTransform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    driver->SetCharacterRace();
    if (CharacterCollider* collider = car.characterCollider.Get())
    {
        driverTransform.SetParent(&collider->transform(), false);
    }
    if (engine::Camera* camera = engine::Camera::main())
    {
        camera->transform().SetParent(&car.transform(), true);
    }
    driver->SetupAccesory(save != nullptr ? save->playerData.usedAccessory : 0);
    driver->SetupVehicle();
    driver->SeatInVehicle();
    // Remembered so that End can destroy the driver, which is a copy made for this run.
    m_Driver = &driver->gameObject();
    car.character = driver;
    car.trackManager = this;
    car.Init();
}

void TrackManager::ApplyZoneAtmosphere(const ThemeZone& zone)
{
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(zone.fogColor);
    engine::RenderSettings::SetFogStartDistance(zone.fogStart);
    engine::RenderSettings::SetFogEndDistance(zone.fogEnd);
    engine::RenderSettings::SetFog(true);
    SkyManager::Instance()->SetSkyByZoneType(zone.name);
    SetGameLight(zone.lightColor, zone.lightIntensity);
}

// Takes the camera off the car and lines it up sideways, with following switched off during the
// jump. Only x comes from the car: with the car at x = 2, a camera at (0, 5, -8) goes to (2, 5,
// -8).
void TrackManager::ResetCamera(const CharacterInputController& car)
{
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
    {
        return;
    }
    engine::Transform& view = camera->transform();
    view.SetParent(nullptr, true);
    CameraFollow* follow = camera->GetComponent<CameraFollow>();
    if (follow != nullptr)
    {
        follow->follow = false;
    }
    const glm::vec3 position = view.position();
    view.SetPosition(glm::vec3(car.transform().position().x, position.y, position.z));
    if (follow != nullptr)
    {
        follow->follow = true;
    }
}

void TrackManager::SendRunStartEvent() const
{
    // ZUM_RUN_START goes through here once analytics installs its sender.
    if (s_RunStartAnalytics)
    {
        s_RunStartAnalytics();
    }
}

void TrackManager::End()
{
    m_TimeToStart = k_CountdownToStartLength;
    DestroySegments(m_Segments);
    DestroySegments(m_PastSegments);
    // Rows still waiting to be built belong to the segments destroyed above, so the queue is
    // emptied with them.
    m_RowBuilder.Clear();
    // A ramp cut short by the teardown would leave the game slowed down.
    if (m_TimeRamp.IsRunning())
    {
        engine::Time::SetTimeScale(m_TimeRampTarget);
    }
    CharacterInputController* car = characterController.Get();
    if (car != nullptr)
    {
        car->End();
    }
    gameObject().SetActive(false);
    if (engine::GameObject* driver = m_Driver.Get())
    {
        engine::Destroy(driver);
    }
    m_Driver = nullptr;
    // BuildDriver parents the camera to the car, so it is detached before the car is deactivated;
    // a camera still under the car would be switched off with it.
    if (engine::Camera* camera = engine::Camera::main())
    {
        camera->transform().SetParent(nullptr, true);
    }
    if (car != nullptr)
    {
        car->character = nullptr;
        car->gameObject().SetActive(false);
    }
    if (const engine::GameObject* root = parallaxRoot.Get())
    {
        for (const auto& child : root->children())
        {
            engine::Destroy(child.get());
        }
    }
    if (car != nullptr)
    {
        // A consumable picked up but not used goes back into the player's save. This has to come
        // before the inventory is cleared below; with no save manager the item is simply dropped.
        if (const Collectable* held = car->inventory.Get();
            held != nullptr && SaveManager::instance() != nullptr)
        {
            SaveManager::instance()->Add(held->GetConsumableType());
        }
        car->inventory = nullptr;
    }
    if (WorldCurver* curver = worldCurver.Get())
    {
        curver->Reset();
    }
    if (CameraFollow* follow = MainCameraFollow())
    {
        follow->follow = true;
    }
}

// Entries whose segment no longer exists are skipped. Clearing the list keeps its capacity, so the
// room reserved in Awake serves the next run too.
void TrackManager::DestroySegments(std::vector<engine::Ref<SegmentController>>& list)
{
    for (const engine::Ref<SegmentController>& entry : list)
    {
        if (SegmentController* segment = entry.Get())
        {
            segment->Cleanup();
        }
    }
    list.clear();
}

void TrackManager::StartMove()
{
    m_IsMoving = true;
    if (CharacterInputController* car = characterController.Get())
    {
        car->StartRunning();
    }
    if (MusicPlayer* music = MusicPlayer::instance())
    {
        // The fade runs as a coroutine of the music player, not of this manager, whose object End
        // deactivates.
        music->StartCoroutine(music->StartFade(k_MusicFadeTime, MusicPlayer::MAX_VOLUME));
    }
    if (WorldCurver* curver = worldCurver.Get())
    {
        curver->Play();
    }
    if (CameraFollow* follow = MainCameraFollow())
    {
        // Read at each start, so a changed setting takes effect the next time the car is released.
        follow->calm = PlayAssists::CalmRoad();
    }
}

void TrackManager::StopMove()
{
    m_IsMoving = false;
    if (WorldCurver* curver = worldCurver.Get())
    {
        curver->Pause();
    }
}

// Waits for the segments, then one more second, then counts down from 3 at 1.25 units per second.
// With startingTimeOffset at 0.5 the car is released once the count has dropped by 2.5, which is 2
// seconds after the countdown sound.
engine::Routine TrackManager::WaitToStart(bool fromPause, bool fromRespawn)
{
    co_await engine::WaitUntil{[this] { return m_isAllSegmentsLoaded; }};
    co_await engine::WaitForSeconds{1.0f};
    SoundManager::Instance()->PlayGameSound(k_Countdown, 1.0f);
    m_TimeToStart = k_CountdownToStartLength;
    // A frame long enough to jump over the whole window still releases the car.
    while (m_TimeToStart >= -startingTimeOffset || !m_IsMoving)
    {
        // If the track is moving already, this branch is never taken and the loop just lets the
        // count run out below the window.
        if (m_TimeToStart <= startingTimeOffset && !m_IsMoving)
        {
            if (fromPause || fromRespawn)
            {
                // LerpTime starts from the current time scale, so it has to be zero before the
                // ramp begins.
                engine::Time::SetTimeScale(0.0f);
                m_TimeRamp = StartCoroutine(LerpTime(1.0f, k_RespawnTimeRampLength));
            }
            if (fromRespawn)
            {
                const CharacterInputController* car = characterController.Get();
                if (CharacterCollider* collider = car != nullptr ? car->characterCollider.Get() : nullptr)
                {
                    // A respawned car gets its protection at the moment of release, so none of it
                    // is used up by the countdown.
                    collider->SetInvincible(k_RespawnInvincibleTime);
                }
            }
            else if (!fromPause)
            {
                // Only a fresh run restarts the music's stem; after a pause or a respawn it
                // carries on.
                if (MusicPlayer* music = MusicPlayer::instance())
                {
                    music->StartCoroutine(music->RestartStem());
                }
            }
            StartMove();
            break;
        }
        co_await engine::NextFrame{};
        m_TimeToStart -= k_CountdownSpeed * engine::Time::deltaTime();
    }
    // Back to the full length, so timeToStart() reads 3 whenever no countdown is under way.
    m_TimeToStart = k_CountdownToStartLength;
}

// Adds each frame's share of the duration to a fraction and blends from the scale found at the
// start. From 0 to 1 over 0.3 seconds, a frame of 0.03 adds 0.1 and gives a scale of 0.1. A
// duration of zero skips the loop, and with it the division, and sets the target at once.
engine::Routine TrackManager::LerpTime(float target, float duration)
{
    // Kept for End, which jumps to this value if it interrupts the ramp.
    m_TimeRampTarget = target;
    const double end = engine::Time::time() + static_cast<double>(duration);
    const float start = engine::Time::timeScale();
    float fraction = 0.0f;
    while (engine::Time::time() < end)
    {
        fraction += engine::Time::deltaTime() / duration;
        engine::Time::SetTimeScale(std::lerp(start, target, std::clamp(fraction, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    // The frame shares need not add up to exactly 1 by the end time, so the target is set
    // outright.
    engine::Time::SetTimeScale(target);
}

void TrackManager::SetGameLight(const glm::vec4& lightColor, float lightIntensity)
{
    if (engine::Light* light = gameLight.Get())
    {
        light->SetColor(lightColor);
        light->SetIntensity(lightIntensity);
    }
}

void TrackManager::UpdateMissions() const
{
    if (SaveManager* save = SaveManager::instance())
    {
        // The car may be null here, which ProgressOf allows for.
        save->UpdateMissions(ProgressOf(*this, characterController.Get()));
    }
}
