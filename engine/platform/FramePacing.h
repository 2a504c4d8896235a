#pragma once
// How the windowed frame loop paces its frames: the frame rate it aims for and how many display
// refreshes a frame waits for (vertical sync). The headless loop ignores both. Engine::Reset puts
// back the defaults: no target (as fast as the display allows) and vertical sync on.
namespace engine
{

class FramePacing
{
public:
    static constexpr int k_NoTarget = -1;

    // Frames per second; k_NoTarget (or any value below 1) lets frames run back to back.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0 presents at once; 1 or more waits for that many display refreshes per frame.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // How long the loop should wait after a frame that took `frameSeconds`, so frames start at the
    // target rate; 0 without a target or when vertical sync paces the frames instead.
    static double SecondsToWait(double frameSeconds);
};

} // namespace engine
