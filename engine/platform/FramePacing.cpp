/*
 * Keeps the two pacing settings in one object, created on first use, that goes back to its
 * defaults on an engine reset; the setters bring values into range so that SecondsToWait can rely
 * on them.
 */
#include "engine/platform/FramePacing.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

#include <algorithm>

namespace engine
{
namespace
{
struct Pacing
{
    int targetFrameRate = FramePacing::k_NoTarget;
    int vSyncCount = 1;
};

class PacingState final : public Subsystem
{
public:
    PacingState() { Engine::AddSubsystem(*this); }
    void OnEngineReset() override { pacing = {}; }

    Pacing pacing;
};

Pacing& State()
{
    static PacingState state;
    return state.pacing;
}
} // namespace

int FramePacing::targetFrameRate()
{
    return State().targetFrameRate;
}

void FramePacing::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : k_NoTarget;
}

int FramePacing::vSyncCount()
{
    return State().vSyncCount;
}

void FramePacing::SetVSyncCount(int count)
{
    State().vSyncCount = std::max(count, 0);
}

double FramePacing::SecondsToWait(double frameSeconds)
{
    const Pacing& pacing = State();
    if (pacing.vSyncCount > 0 || pacing.targetFrameRate <= 0)
    {
        return 0.0;
    }
    // At a target of 60, a frame that took 0.010 s waits about 0.0067 s; one that overran waits 0,
    // not a negative time.
    return std::max(0.0, 1.0 / pacing.targetFrameRate - frameSeconds);
}

} // namespace engine
