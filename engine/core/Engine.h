#pragma once
// The frame loop. Step(dt) runs one frame with the given real time step:
// input, fixed steps with physics, Update, routines, LateUpdate, tweens, render,
// end-of-frame routines, deferred destroys, scene loads and unloads.
#include "engine/core/Subsystem.h"

#include <vector>

namespace engine
{

class Engine
{
public:
    static void Step(float realDelta);
    static void AddSubsystem(Subsystem& subsystem);
    static void RemoveSubsystem(Subsystem& subsystem);
    // Tears down every scene, routine, pending destroy and subsystem state; time starts again at 0.
    static void Reset();
    // Tells every component of the loaded scenes that the application was paused or resumed.
    static void SendApplicationPause(bool paused);

    static void RequestQuit() { s_QuitRequested = true; }
    static bool quitRequested() { return s_QuitRequested; }
    static void ClearQuitRequest() { s_QuitRequested = false; }

private:
    static void CollectRunnable();
    static void RunStarts();
    static inline bool s_QuitRequested = false;
};

} // namespace engine
