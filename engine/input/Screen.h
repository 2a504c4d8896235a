#pragma once
// The screen's metrics in pixels, set by the window (or left at a portrait phone's for headless runs),
// and how long the device may sit idle before its screen sleeps.
namespace engine
{

struct ScreenRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout
{
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen
{
public:
    static constexpr int k_DefaultWidth = 1080;
    static constexpr int k_DefaultHeight = 1920;
    static constexpr float k_DefaultDpi = 420.0f;

    static int width();
    static int height();
    // 0 when the platform can't tell.
    static float dpi();
    // The part of the screen not covered by notches and rounded corners; the whole screen unless set.
    static ScreenRect safeArea();
    static int sleepTimeout();

    // A new size also resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const ScreenRect& area);
    static void SetSleepTimeout(int timeout);
};

} // namespace engine
