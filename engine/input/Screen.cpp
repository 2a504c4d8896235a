/*
 * Keeps one process-wide set of screen metrics that the static getters read and the setters write.
 * The set is created on first use with default values and registers itself with the engine, whose
 * reset restores those defaults. A new size or new insets recompute the safe area, so one set
 * directly lasts only until the next such change or reset.
 */
#include "engine/input/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace engine
{
namespace
{
struct Metrics
{
    int width = Screen::k_DefaultWidth;
    int height = Screen::k_DefaultHeight;
    float dpi = Screen::k_DefaultDpi;
    ScreenRect safeArea{0.0f, 0.0f, static_cast<float>(Screen::k_DefaultWidth),
                        static_cast<float>(Screen::k_DefaultHeight)};
    int sleepTimeout = SleepTimeout::SystemSetting;
    ScreenInsets insets;
};

// Puts the headless defaults back when the engine is reset between tests.
class ScreenState final : public Subsystem
{
public:
    ScreenState() { Engine::AddSubsystem(*this); }
    void OnEngineReset() override { metrics = {}; }

    Metrics metrics;
};

// The function-local static is built, and so registered with the engine, on the first call from a
// getter or setter.
Metrics& State()
{
    static ScreenState state;
    return state.metrics;
}
} // namespace

int Screen::width()
{
    return State().width;
}

int Screen::height()
{
    return State().height;
}

float Screen::dpi()
{
    return State().dpi;
}

ScreenRect Screen::safeArea()
{
    return State().safeArea;
}

int Screen::sleepTimeout()
{
    return State().sleepTimeout;
}

void Screen::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("Screen.SetSize: ignoring the size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    // With top 0.1 and bottom 0.05, a size of 1080x1920 gives a safe area at (0, 96), 1080 wide
    // and 1632 high.
    Metrics& metrics = State();
    metrics.width = width;
    metrics.height = height;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const ScreenInsets& insets = metrics.insets;
    // The safe area's origin is the bottom-left corner, as input positions are.
    metrics.safeArea = {w * insets.left, h * insets.bottom, w * (1.0f - insets.left - insets.right),
                        h * (1.0f - insets.top - insets.bottom)};
}

void Screen::SetSafeAreaInsets(const ScreenInsets& insets)
{
    // Opposite insets must add up to less than 1, so the safe area keeps a width and height above
    // zero.
    if (insets.left < 0.0f || insets.right < 0.0f || insets.top < 0.0f || insets.bottom < 0.0f ||
        insets.left + insets.right >= 1.0f || insets.top + insets.bottom >= 1.0f)
    {
        Log::Error("Screen.SetSafeAreaInsets: the insets must be positive and leave part of the screen");
        return;
    }
    Metrics& metrics = State();
    metrics.insets = insets;
    // Passing the current size again is what applies the new insets to the safe area.
    SetSize(metrics.width, metrics.height);
}

void Screen::SetDpi(float dpi)
{
    State().dpi = dpi > 0.0f ? dpi : 0.0f;
}

void Screen::SetSafeArea(const ScreenRect& area)
{
    State().safeArea = area;
}

void Screen::SetSleepTimeout(int timeout)
{
    State().sleepTimeout = timeout;
}

} // namespace engine
