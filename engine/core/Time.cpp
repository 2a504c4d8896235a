/*
 * Advances the game clocks once per frame and banks the scaled time, which TakeFixedSteps then
 * pays out as whole fixed steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

float Time::deltaTime()
{
    return s_InFixedStep ? s_FixedDeltaTime : s_DeltaTime;
}

void Time::SetTimeScale(float scale)
{
    s_TimeScale = std::max(0.0f, scale);
}

void Time::BeginFrame(float realDelta)
{
    realDelta = std::max(0.0f, realDelta);
    ++s_FrameCount;
    s_Realtime += realDelta;
    // With a step of 0.02 and a time scale of 1, a 0.5 s hitch adds 0.5 to real time but only 1/3
    // s here: 16 fixed steps, with about 0.013 s left over.
    s_UnscaledDeltaTime = std::min(realDelta, k_MaximumDeltaTime);
    s_UnscaledTime += s_UnscaledDeltaTime;
    s_DeltaTime = s_UnscaledDeltaTime * s_TimeScale;
    s_Time += s_DeltaTime;
    s_FixedAccumulator += s_DeltaTime;
}

int Time::TakeFixedSteps()
{
    int steps = 0;
    // A small tolerance keeps 1/50 s frames from drifting into an extra or a missing step.
    while (s_FixedAccumulator + 1e-6 >= s_FixedDeltaTime)
    {
        s_FixedAccumulator -= s_FixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::Reset()
{
    s_DeltaTime = 0.0f;
    s_UnscaledDeltaTime = 0.0f;
    s_Time = 0.0;
    s_UnscaledTime = 0.0;
    s_Realtime = 0.0;
    s_TimeScale = 1.0f;
    s_FixedDeltaTime = 0.02f;
    s_FixedAccumulator = 0.0;
    s_FrameCount = 0;
    s_InFixedStep = false;
}

} // namespace engine
