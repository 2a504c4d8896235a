/*
 * Animates two curve strengths and writes both to global shader values every frame. A coroutine
 * picks a direction, stores its bend in `sequence` and waits for that to end before picking again;
 * it idles while paused, straightening or without directions. ForceForward kills the bend and
 * empties the list, which both straightens the world and lets SetDirections accept the next zone's
 * list.
 */
#include "game/track/run/WorldCurver.h"

#include "engine/core/Random.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace
{
constexpr size_t k_DirectionRoom = 4; // a zone has at most four bending directions
} // namespace

void WorldCurver::SetDirections(std::span<const Direction> zoneDirections)
{
    if (!directions.empty())
    {
        return;
    }
    for (Direction direction : zoneDirections)
    {
        // A zone listing nothing but None leaves the list empty, so the cycle stays idle.
        if (direction != Direction::None)
        {
            directions.push_back(direction);
        }
    }
}

void WorldCurver::Play()
{
    pause = false;
    sequence.Play();
    m_Straightening.Play();
}

void WorldCurver::Pause()
{
    // The flag keeps the cycle from starting a new bend; the calls below hold what is already
    // running.
    pause = true;
    sequence.Pause();
    m_Straightening.Pause();
}

void WorldCurver::ForceForward(float straighteningTime)
{
    if (isForceForward)
    {
        return;
    }
    // Killing the bend ends the cycle's wait, so this flag and the emptied list must keep it from
    // starting another over the straightening.
    isForceForward = true;
    directions.clear();
    sequence.Kill();
    m_Straightening =
        engine::Tweens::CreateSequence()
            .Append(engine::Tweens::To(*this, curveStrengthX, MIN_STRENGHT_X, straighteningTime))
            .Append(engine::Tweens::To(*this, curveStrengthY, MIN_STRENGHT_Y, straighteningTime))
            .SetTarget(*this)
            .OnComplete([this] { isForceForward = false; });
    // This sequence did not exist when Pause was called, so it has to be held here.
    if (pause)
    {
        m_Straightening.Pause();
    }
}

void WorldCurver::Reset()
{
    // Killed first, or the bend would go on writing over the rest values.
    sequence.Kill();
    curveStrengthX = MIN_STRENGHT_X;
    curveStrengthY = MIN_STRENGHT_Y;
    directions.clear();
}

void WorldCurver::OnEnable()
{
    curveStrengthYID = engine::Shader::PropertyToID("_CurveStrength");
    curveStrengthXID = engine::Shader::PropertyToID("_CurveStrengthX");
    // Deactivation stops routines; a curver shown again goes on bending.
    if (m_CycleBegun && !m_Cycle.IsRunning())
    {
        // Before Start has run m_CycleBegun is false, so the first launch is left to Start.
        m_Cycle = StartCoroutine(BendingCycle());
    }
}

void WorldCurver::Start()
{
    // A zone's directions are taken in the frame it begins.
    directions.reserve(k_DirectionRoom);
    curveStrengthX = MIN_STRENGHT_X;
    curveStrengthY = MIN_STRENGHT_Y;
    m_CycleBegun = true;
    m_Cycle = StartCoroutine(BendingCycle());
}

void WorldCurver::Update()
{
    engine::Shader::SetGlobalFloat(curveStrengthYID, curveStrengthY);
    engine::Shader::SetGlobalFloat(curveStrengthXID, curveStrengthX);
}

void WorldCurver::OnDisable()
{
    sequence.Kill();
}

engine::Routine WorldCurver::BendingCycle()
{
    while (true)
    {
        while (pause || directions.empty() || isForceForward)
        {
            co_await engine::NextFrame();
        }
        // The list has an entry here: the loop above ends only when it does, and nothing is
        // awaited in between.
        const int index = engine::Random::Range(0, static_cast<int>(directions.size()));
        sequence = MakeBend(directions[static_cast<size_t>(index)]);
        // Passes when the bend has finished or has been killed by ForceForward, Reset or
        // OnDisable.
        co_await engine::WaitUntil([this] { return !sequence.isActive(); });
        co_await engine::NextFrame();
    }
}

// With the default times a bend takes 40 s. Left eases X from 0 to -0.35 in 10 s, holds for 10,
// eases back in 10 and rests for 10.
engine::Sequence WorldCurver::MakeBend(Direction direction)
{
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    // Must refer to the member itself, since the tween keeps writing to it after this function has
    // returned.
    float& value = sideways ? curveStrengthX : curveStrengthY;
    const float rest = sideways ? MIN_STRENGHT_X : MIN_STRENGHT_Y;
    float target = rest;
    switch (direction)
    {
    case Direction::Left:
        target = -MAX_STRENGTH_X;
        break;
    case Direction::Right:
        target = MAX_STRENGTH_X;
        break;
    case Direction::Up:
        target = MAX_STRENGTH_Y;
        break;
    case Direction::Down:
        target = -MAX_STRENGTH_Y;
        break;
    case Direction::None:
        break;
    }
    return engine::Tweens::CreateSequence()
        .Append(engine::Tweens::To(*this, value, target, animationTime))
        .AppendInterval(WAIT_TIME)
        .Append(engine::Tweens::To(*this, value, rest, animationTime))
        .AppendInterval(WAIT_TIME)
        .SetTarget(*this);
}
