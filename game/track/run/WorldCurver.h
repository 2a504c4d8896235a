#pragma once
// Bends the straight track into curves: while a zone lasts it keeps easing the world into one of the zone's
// directions at random, holds, eases back and rests; between zones it straightens the world quickly. The two
// strengths reach every world shader as the globals "_CurveStrength" and "_CurveStrengthX", in game time.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/track/catalogue/Direction.h"

#include <span>
#include <vector>

class WorldCurver : public engine::Component
{
public:
    static constexpr float MIN_STRENGHT_X = 0.0f;
    static constexpr float MIN_STRENGHT_Y = 0.001f;
    static constexpr float MAX_STRENGTH_X = 0.35f;
    static constexpr float MAX_STRENGTH_Y = 0.003f;
    static constexpr float WAIT_TIME = 10.0f;

    float animationTime = 10.0f;
    // The bend now running; a straightening is never stored here.
    engine::Sequence sequence;
    int curveStrengthYID = 0;
    int curveStrengthXID = 0;
    bool pause = true;
    bool isForceForward = false;
    float waitTime = WAIT_TIME; // kept for the track's settings; the cycle holds for WAIT_TIME
    std::vector<Direction> directions;
    float curveStrengthX = MIN_STRENGHT_X;
    float curveStrengthY = MIN_STRENGHT_Y;

    // Takes the zone's directions, None left out, only while the list is empty: the first call of a zone
    // wins.
    void SetDirections(std::span<const Direction> zoneDirections);
    void SetWaitTime(float seconds) { waitTime = seconds; }
    void SetAnimationTime(float seconds) { animationTime = seconds; }
    // Resume and hold the running bend and the running straightening: the world keeps its shape while the
    // track stands.
    void Play();
    void Pause();
    // Straightens sideways over `straighteningTime`, then vertically over as long; ignored while one runs.
    // Begun while paused, it waits for Play.
    void ForceForward(float straighteningTime);
    // Back to rest with no directions; leaves `pause` and a running straightening alone.
    void Reset();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine BendingCycle();
    engine::Sequence MakeBend(Direction direction);

    engine::Sequence m_Straightening;
    engine::RoutineHandle m_Cycle;
    bool m_CycleBegun = false;
};
