/*
 * Queues input actions by absolute poll number and plays them back one poll at a time. The
 * scheduling methods wrap a tracker or text change in a closure, and At files it under the current
 * poll number plus the requested frame. Poll runs what is due, advances the count, then turns the
 * trackers' state into the frame's touches, keys, text and pointer. Gestures are built from the
 * same calls and return the next free frame for chaining.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine
{

ScriptedInputBackend& ScriptedInputBackend::Install()
{
    auto backend = std::make_unique<ScriptedInputBackend>();
    // The reference is taken before the move, which empties the unique_ptr; ownership goes to
    // Input, so the result is valid only while Input keeps this backend.
    ScriptedInputBackend& installed = *backend;
    Input::SetBackend(std::move(backend));
    return installed;
}

void ScriptedInputBackend::At(int frame, std::function<void()> action)
{
    if (frame < 0)
    {
        Log::Error("ScriptedInputBackend: frame " + std::to_string(frame) +
                   " is in the past; using the next frame");
        frame = 0;
    }
    // After five polls, frame 2 is stored under key 7, so polls that run in between don't shift
    // it.
    m_Actions.emplace(m_PollIndex + frame, std::move(action));
}

void ScriptedInputBackend::TouchDown(glm::vec2 position, int fingerId, int frame)
{
    At(frame, [this, position, fingerId] { m_Touches.Down(fingerId, position); });
}

void ScriptedInputBackend::TouchMove(glm::vec2 position, int fingerId, int frame)
{
    At(frame, [this, position, fingerId] { m_Touches.Move(fingerId, position); });
}

void ScriptedInputBackend::TouchUp(int fingerId, int frame)
{
    At(frame, [this, fingerId] { m_Touches.Up(fingerId); });
}

void ScriptedInputBackend::TouchCancel(int fingerId, int frame)
{
    At(frame, [this, fingerId] { m_Touches.Cancel(fingerId); });
}

void ScriptedInputBackend::KeyDown(KeyCode key, int frame)
{
    At(frame, [this, key] { m_Keys.Press(static_cast<int>(key)); });
}

void ScriptedInputBackend::KeyUp(KeyCode key, int frame)
{
    At(frame, [this, key] { m_Keys.Release(static_cast<int>(key)); });
}

void ScriptedInputBackend::TypeText(std::string text, int frame)
{
    At(frame, [this, text = std::move(text)] { m_Text += text; });
}

int ScriptedInputBackend::Drag(glm::vec2 from, glm::vec2 to, int moveFrames, int fingerId, int frame)
{
    // With moveFrames 4 from frame 0, the touch goes down at 0, moves at 1 to 4, lifts at 5, and 6
    // is returned. With 0 or less the loop is skipped, so nothing is divided by zero and the
    // finger lifts at `to` one frame after going down.
    moveFrames = std::max(0, moveFrames);
    TouchDown(from, fingerId, frame);
    for (int step = 1; step <= moveFrames; ++step)
    {
        const float t = static_cast<float>(step) / static_cast<float>(moveFrames);
        TouchMove(from + (to - from) * t, fingerId, frame + step);
    }
    const int lift = frame + moveFrames + 1;
    At(lift, [this, fingerId, to] { m_Touches.Up(fingerId, to); });
    return lift + 1;
}

int ScriptedInputBackend::Tap(glm::vec2 at, int fingerId, int frame)
{
    TouchDown(at, fingerId, frame);
    TouchUp(fingerId, frame + 1);
    return frame + 2;
}

int ScriptedInputBackend::PressKey(KeyCode key, int frame)
{
    return HoldKey(key, 1, frame);
}

int ScriptedInputBackend::HoldKey(KeyCode key, int frames, int frame)
{
    // At least one frame must separate press and release, so that they fall in different polls.
    frames = std::max(1, frames);
    KeyDown(key, frame);
    KeyUp(key, frame + frames);
    return frame + frames + 1;
}

int ScriptedInputBackend::pendingFrames() const
{
    if (m_Actions.empty())
    {
        return 0;
    }
    // The last key is the latest one; an action due in the very next poll counts as 1 frame.
    return static_cast<int>(m_Actions.rbegin()->first - m_PollIndex + 1);
}

void ScriptedInputBackend::Poll(InputFrame& frame)
{
    // upper_bound stops at the first action after this poll, so everything due has run before the
    // trackers are emitted.
    const auto due = m_Actions.upper_bound(m_PollIndex);
    for (auto action = m_Actions.begin(); action != due; ++action)
    {
        action->second();
    }
    m_Actions.erase(m_Actions.begin(), due);
    ++m_PollIndex;

    m_Touches.Emit(frame.touches);
    ButtonTracker::Frame keys = m_Keys.Emit();
    const auto toKey = [](int code) { return static_cast<KeyCode>(code); };
    std::ranges::transform(keys.down, std::back_inserter(frame.keysDown), toKey);
    std::ranges::transform(keys.up, std::back_inserter(frame.keysUp), toKey);
    std::ranges::transform(keys.held, std::back_inserter(frame.keysHeld), toKey);
    frame.typedText = std::exchange(m_Text, {});
    UpdatePointer(frame);
}

// The first finger doubles as the primary pointer button, as a mouse would drive it.
void ScriptedInputBackend::UpdatePointer(InputFrame& frame)
{
    // Without finger 0 in this frame, the pointer keeps its last position and presence, and no
    // button bits are set here.
    const auto primary = std::ranges::find(frame.touches, 0, &Touch::fingerId);
    if (primary != frame.touches.end())
    {
        m_PointerPosition = primary->position;
        m_PointerPresent = true;
        switch (primary->phase)
        {
        case TouchPhase::Began:
            frame.pointerButtonsDown = 1u;
            frame.pointerButtonsHeld = 1u;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            frame.pointerButtonsHeld = 1u;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            frame.pointerButtonsUp = 1u;
            break;
        }
    }
    frame.pointerPosition = m_PointerPosition;
    frame.pointerPresent = m_PointerPresent;
}

} // namespace engine
