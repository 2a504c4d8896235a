#pragma once
// Runs the track of one run: lays the first segments out, counts the car in, moves the car's reference point
// along the segments at a speed that grows to a maximum, keeps six live segments ahead of the car, removes
// the ones left behind, shifts the world back towards the origin when it has gone far, and counts distance
// and score. Owns every segment copy it makes and destroys them when they fall behind or the run ends.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/track/catalogue/LevelEditorEnums.h"
#include "game/track/run/RandomStream.h"
#include "game/track/run/RowBuilder.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

namespace engine
{
class Light;
} // namespace engine

class CharacterInputController;
class ConsumableDatabase;
class SegmentController;
class ThemeZone;
class WorldCurver;

class TrackManager : public engine::Component
{
public:
    // Compared with the squared distance of the track point from the origin: the shift comes past 100 units.
    static constexpr float k_FloatingOriginThreshold = 10000.0f;
    static constexpr float k_CountdownToStartLength = 3.0f;
    static constexpr float k_CountdownSpeed = 1.25f; // countdown units per second of game time
    static constexpr float k_StartingSegmentDistance = 2.0f;
    static constexpr int k_DesiredSegmentCount = 6;
    static constexpr float k_SegmentRemovalDistance = -30.0f;
    static constexpr const char* k_Countdown = "Countdown";
    static constexpr int SUBZONE_SIZE = 9;
    // Run distance per distance rank of the player record.
    static constexpr float k_DistancePerRank = 300.0f;

    // The manager; set when the component is created.
    static TrackManager* instance() { return s_Instance.Get(); }
    // Whether the run's track moves; false while there is no manager.
    static bool IsTrackMoving() { return s_Instance && s_Instance->m_IsMoving; }

    // Scene values.
    engine::Ref<CharacterInputController> characterController;
    // Copied from the vehicle controller at every run start.
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float accelleration = 0.0f;
    // Owned by its bundle; loaded when the manager is created. May be absent.
    ConsumableDatabase* consumableDatabase = nullptr;
    engine::Ref<engine::GameObject> parallaxRoot; // may be absent; its children are the parallax scenery
    float parallaxRatio = 0.5f;
    engine::Ref<WorldCurver> worldCurver;
    engine::Ref<engine::Light> gameLight; // may be absent
    // Half-width of the window around zero in which the countdown releases the car; larger than half of the
    // largest countdown step one frame can take.
    float startingTimeOffset = 0.5f;

    // Zone progression of the layout, which runs ahead of the car.
    int currentZone = 0;
    int currentSubZone = 0;
    int segmentProgressionIndex = 0;
    int subZoneProgressionIndex = 0; // 0 to SUBZONE_SIZE: how far the open sub-zone has been laid out
    // Zone types still to come; the first is the type of the zone being laid out.
    std::vector<LevelEditorEnums::ZoneType> zoneTypeProgressionList;

    // Where the analytics event of a new run (not a continue) is sent; empty until analytics exists.
    static void SetRunStartAnalytics(std::function<void()> send);

    // -1: every new run seeds the engine's random generator from the clock.
    int trackSeed() const { return m_TrackSeed; }
    void SetTrackSeed(int seed) { m_TrackSeed = seed; }
    // With its own stream the road draws from a generator of its own, started from the run's seed, so one
    // seed lays out one road whatever else draws numbers during the run (a slide's pose, the world's bends);
    // without it the road's choice of segments shares the engine's one generator. Either way each segment
    // gets streams of its own when it is laid out, so its models do not depend on when its rows are built.
    bool ownLayoutStream() const { return m_OwnLayoutStream; }
    void SetOwnLayoutStream(bool own) { m_OwnLayoutStream = own; }
    float timeToStart() const { return m_TimeToStart; }
    int score() const { return m_Score; }
    int multiplier() const { return m_Multiplier; }
    float worldDistance() const { return m_TotalWorldDistance; }
    float speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // Not clamped.
    float speedRatio() const { return (m_Speed - minSpeed) / (maxSpeed - minSpeed); }
    float speedRatioJump() const { return m_Speed / minSpeed; }
    const glm::vec3& currentPosition() const { return m_currentPos; }
    // The live segment under the car, or null.
    SegmentController* currentSegment() const;
    // The live segments, nearest first.
    const std::vector<engine::Ref<SegmentController>>& segments() const { return m_Segments; }
    // Segments the car has passed that still exist.
    const std::vector<engine::Ref<SegmentController>>& pastSegments() const { return m_PastSegments; }
    bool isMoving() const { return m_IsMoving; }
    bool isRerun() const { return m_Rerun; }
    void SetIsRerun(bool rerun) { m_Rerun = rerun; }
    bool isAllSegmentsLoaded() const { return m_isAllSegmentsLoaded; }
    // Rows shown so far: a segment's rows are built over the frames after it is laid out.
    long rowsBuilt() const { return m_RowBuilder.built(); }
    bool isEveryRowBuilt() const { return m_RowBuilder.idle(); }

    // Starts a new run, or continues the current one after a crash when isRerun is set.
    void Begin();
    // Tears the run down: segments, driver, camera parent, unused inventory.
    void End();
    void StartMove();
    void StopMove();
    // The countdown that releases the car.
    engine::Routine WaitToStart(bool fromPause, bool fromRespawn);
    // Lays out the next segment, or the two that close a zone.
    void SpawnNewSegment();
    void LayOutNextSegment();
    void AddNewSegment(SegmentController* segmentToUse);
    void SetGameLight(const glm::vec4& lightColor, float lightIntensity);
    // The zone's fog, sky and light: at a run's start for its first zone, and at each zone's tunnel.
    void ApplyZoneAtmosphere(const ThemeZone& zone);
    // Moves the game's time scale linearly to `target` over `duration` seconds of game time.
    engine::Routine LerpTime(float target, float duration);

protected:
    void Awake() override;
    void Update() override;

private:
    // Begin's steps for a new run and for a continue.
    void BeginNewRun(CharacterInputController& car);
    void ContinueRun(CharacterInputController& car);
    void BuildDriver(CharacterInputController& car);
    static void ResetCamera(const CharacterInputController& car);
    void SendRunStartEvent() const;
    // The frame's steps while the track moves.
    void AdvanceAlongTrack(float step);
    // Answers the car's offset from the current segment's start, measured before any move.
    glm::vec3 MoveCurrentSegmentToPastIfPassed(const CharacterInputController& car);
    void UpdateTrackPoint();
    void MoveParallax(const glm::vec3& offset) const;
    void ShiftWorldToOrigin(CharacterInputController& car);
    void RemovePassedSegments(float carZ);
    void Accelerate();
    void RaiseDistanceRank() const;
    void BendWorldForCurrentSegment() const;
    void UpdateMissions() const;
    // Adds segments until six are live; false when the catalogue could not give one.
    bool FillSegments();
    void CloseZone();
    void DropDestroyedSegments();
    void DestroySegments(std::vector<engine::Ref<SegmentController>>& list);

    static inline engine::Ref<TrackManager> s_Instance;
    static inline std::function<void()> s_RunStartAnalytics;

    float m_TimeToStart = k_CountdownToStartLength;
    int m_TrackSeed = -1;
    bool m_OwnLayoutStream = false;
    RandomStream m_LayoutRandom = RandomStream::StartingHere();
    RowBuilder m_RowBuilder;
    float m_CurrentSegmentDistance = 0.0f;
    float m_TotalWorldDistance = 0.0f;
    bool m_IsMoving = false;
    float m_Speed = 0.0f;
    int m_Multiplier = 1;
    std::vector<engine::Ref<SegmentController>> m_Segments;
    std::vector<engine::Ref<SegmentController>> m_PastSegments;
    bool m_isFirstSegment = true;
    bool m_isLastSegment = false;
    bool m_isAllSegmentsLoaded = false;
    int m_Score = 0;
    float m_ScoreAccum = 0.0f;
    bool m_Rerun = false;
    glm::vec3 m_currentPos{0.0f};
    glm::quat m_currentRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> m_Driver;
    engine::RoutineHandle m_Countdown;
    engine::RoutineHandle m_TimeRamp;
    float m_TimeRampTarget = 1.0f;
};
