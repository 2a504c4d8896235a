#pragma once
// Game time and real time as the engine loop injects them; nothing here reads the wall clock.
namespace engine
{

class Time
{
public:
    static constexpr float k_MaximumDeltaTime = 1.0f / 3.0f;

    // Scaled and capped; inside a FixedUpdate step it answers the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static double time() { return s_Time; }
    static double unscaledTime() { return s_UnscaledTime; }
    static double realtimeSinceStartup() { return s_Realtime; }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { s_FixedDeltaTime = step; }
    static int frameCount() { return s_FrameCount; }
    static bool inFixedTimeStep() { return s_InFixedStep; }

    // Engine loop only.
    static void BeginFrame(float realDelta);
    static int TakeFixedSteps();
    static void SetInFixedStep(bool inFixedStep) { s_InFixedStep = inFixedStep; }
    static void Reset();

private:
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline double s_Time = 0.0;
    static inline double s_UnscaledTime = 0.0;
    static inline double s_Realtime = 0.0;
    static inline float s_TimeScale = 1.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline double s_FixedAccumulator = 0.0;
    static inline int s_FrameCount = 0;
    static inline bool s_InFixedStep = false;
};

} // namespace engine
