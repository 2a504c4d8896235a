#pragma once
// Input for tests and demos: touches, keys and text scheduled frame by frame ahead of time.
// Frame numbers count from the next frame the engine polls (0). Phases come out as a device's would.
#include "engine/input/ButtonTracker.h"
#include "engine/input/Input.h"
#include "engine/input/TouchTracker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine
{

class ScriptedInputBackend final : public InputBackend
{
public:
    // Makes a new scripted backend the one Input polls.
    static ScriptedInputBackend& Install();

    void TouchDown(glm::vec2 position, int fingerId = 0, int frame = 0);
    void TouchMove(glm::vec2 position, int fingerId = 0, int frame = 0);
    // Lifts where the finger was last moved to.
    void TouchUp(int fingerId = 0, int frame = 0);
    void TouchCancel(int fingerId = 0, int frame = 0);
    void KeyDown(KeyCode key, int frame = 0);
    void KeyUp(KeyCode key, int frame = 0);
    void TypeText(std::string text, int frame = 0);

    // Gestures. Each answers the frame after its last one, so the next gesture can follow it.
    // Down at `from`, `moveFrames` frames of even steps ending at `to`, then the lift in the frame after.
    int Drag(glm::vec2 from, glm::vec2 to, int moveFrames, int fingerId = 0, int frame = 0);
    int Tap(glm::vec2 at, int fingerId = 0, int frame = 0);
    int PressKey(KeyCode key, int frame = 0);
    int HoldKey(KeyCode key, int frames, int frame = 0);

    // Frames from now until everything scheduled has been polled.
    int pendingFrames() const;

    void Poll(InputFrame& frame) override;

private:
    void At(int frame, std::function<void()> action);
    void UpdatePointer(InputFrame& frame);

    // Equal keys keep the order they were scheduled in.
    std::multimap<int64_t, std::function<void()>> m_Actions;
    int64_t m_PollIndex = 0;
    TouchTracker m_Touches;
    ButtonTracker m_Keys;
    std::string m_Text;
    glm::vec2 m_PointerPosition{0.0f};
    bool m_PointerPresent = false;
};

} // namespace engine
