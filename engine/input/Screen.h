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

// Margins the screen keeps clear on each side, as fractions of its width (left, right) and height (top,
// bottom): a notch at the top, rounded corners, a gesture bar at the bottom.
struct ScreenInsets
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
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

    // A new size also resets the safe area: the whole screen less the insets.
    static void SetSize(int width, int height);
    // Margins a device without a notch can pretend to have (tests, --safe-area); they hold across new sizes.
    static void SetSafeAreaInsets(const ScreenInsets& insets);
    static void SetDpi(float dpi);
    static void SetSafeArea(const ScreenRect& area);
    static void SetSleepTimeout(int timeout);
};

} // namespace engine
