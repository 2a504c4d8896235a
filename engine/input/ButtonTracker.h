#pragma once
// Turns press and release reports of keys or buttons (small non-negative codes) into each frame's
// went-down, went-up and held sets. Each frame shows at most one change per code and later changes wait
// for the next frames, so a press released within the same frame still shows as down, then as up.
#include <cstddef>
#include <vector>

namespace engine
{

class ButtonTracker
{
public:
    void Press(int code);
    void Release(int code);
    void ReleaseAll();
    bool IsHeld(int code) const;

    struct Frame
    {
        std::vector<int> down;
        std::vector<int> up;
        std::vector<int> held;
    };
    // This frame's sets; then moves on to the next frame.
    Frame Emit();

private:
    struct State
    {
        bool held = false;         // as the device reports it now
        bool reportedHeld = false; // as the frames have shown it so far
        std::vector<bool> changes; // presses (true) and releases (false) not yet shown
    };

    State* Find(int code);

    std::vector<State> m_States;
};

} // namespace engine
