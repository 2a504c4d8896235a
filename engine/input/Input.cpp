/*
 * Polls the backend once at the start of a frame and answers the input queries from that snapshot
 * until the next poll. A single InputSubsystem, reached through State(), owns the backend, the raw
 * frame and three key sets built from its lists. Touches, pointer and text are read straight from
 * the frame, while key queries test the sets.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <bitset>
#include <string>

namespace engine
{
namespace
{
constexpr size_t k_KeyCount = static_cast<size_t>(KeyCode::Count);
constexpr int k_PointerButtonCount = 3;

using KeySet = std::bitset<k_KeyCount>;

KeySet ToKeySet(const std::vector<KeyCode>& keys)
{
    KeySet set;
    for (KeyCode key : keys)
    {
        // None and Count are markers rather than keys; Count would also lie one past the last bit,
        // where set() throws.
        if (key != KeyCode::None && key != KeyCode::Count)
        {
            set.set(static_cast<size_t>(key));
        }
    }
    return set;
}

bool Contains(const KeySet& set, KeyCode key)
{
    const auto index = static_cast<size_t>(key);
    return index < k_KeyCount && set.test(index);
}

bool HasButton(unsigned buttons, int button)
{
    // The range check comes before the shift, because shifting by a negative or too large amount
    // is undefined.
    return button >= 0 && button < k_PointerButtonCount && (buttons & (1u << button)) != 0;
}

// Takes part in the frame so input is read before any component runs.
class InputSubsystem final : public Subsystem
{
public:
    InputSubsystem()
    {
        Engine::AddSubsystem(*this);
        ReserveKeys();
    }

    void BeginFrame() override { Poll(); }

    void OnEngineReset() override
    {
        backend.reset();
        frame = {};
        // Assigning a fresh frame also gives up the lists' reserved room, hence the new
        // reservation below.
        held = down = up = {};
        ReserveKeys();
    }

    // Room for the keys of a busy frame (a lane change and a jump at once), so no frame grows the lists.
    void ReserveKeys()
    {
        constexpr size_t k_KeyRoom = 8;
        frame.keysDown.reserve(k_KeyRoom);
        frame.keysUp.reserve(k_KeyRoom);
        frame.keysHeld.reserve(k_KeyRoom);
    }

    void Poll()
    {
        // Cleared even without a backend, so input from a backend that was taken away does not
        // linger.
        frame.Clear();
        if (backend)
        {
            backend->Poll(frame);
        }
        down = ToKeySet(frame.keysDown);
        up = ToKeySet(frame.keysUp);
        // Keys that went down are added to the held set, so GetKey is true whenever GetKeyDown is,
        // even if the backend left the key out of keysHeld.
        held = ToKeySet(frame.keysHeld) | down;
    }

    std::unique_ptr<InputBackend> backend;
    InputFrame frame;
    KeySet held;
    KeySet down;
    KeySet up;
};

InputSubsystem& State()
{
    // Built on first use, which is also when it joins the engine's subsystems; before any Input
    // call that reaches State(), no polling takes place.
    static InputSubsystem state;
    return state;
}
} // namespace

void InputFrame::Clear()
{
    touches.clear();
    keysDown.clear();
    keysUp.clear();
    keysHeld.clear();
    pointerPosition = glm::vec2(0.0f);
    pointerPresent = false;
    pointerButtonsHeld = 0;
    pointerButtonsDown = 0;
    pointerButtonsUp = 0;
    typedText.clear();
}

int Input::touchCount()
{
    return static_cast<int>(State().frame.touches.size());
}

Touch Input::GetTouch(int index)
{
    const std::vector<Touch>& all = State().frame.touches;
    if (index < 0 || index >= static_cast<int>(all.size()))
    {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(all.size()) + " touches)");
        Touch none;
        // A default Touch has phase Began and would look like a new finger; Canceled keeps callers
        // from starting a gesture on it.
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return all[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches()
{
    return State().frame.touches;
}

bool Input::GetKeyDown(KeyCode key)
{
    return Contains(State().down, key);
}

bool Input::GetKey(KeyCode key)
{
    return Contains(State().held, key);
}

bool Input::GetKeyUp(KeyCode key)
{
    return Contains(State().up, key);
}

glm::vec3 Input::mousePosition()
{
    return glm::vec3(State().frame.pointerPosition, 0.0f);
}

bool Input::mousePresent()
{
    return State().frame.pointerPresent;
}

bool Input::GetMouseButton(int button)
{
    return HasButton(State().frame.pointerButtonsHeld, button);
}

bool Input::GetMouseButtonDown(int button)
{
    return HasButton(State().frame.pointerButtonsDown, button);
}

bool Input::GetMouseButtonUp(int button)
{
    return HasButton(State().frame.pointerButtonsUp, button);
}

const std::string& Input::inputString()
{
    return State().frame.typedText;
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend)
{
    // The previous backend is destroyed here. The current frame's state stays as it was until the
    // next Poll reads the new one.
    State().backend = std::move(backend);
}

InputBackend* Input::backend()
{
    return State().backend.get();
}

std::unique_ptr<InputBackend> Input::TakeBackend()
{
    return std::move(State().backend);
}

void Input::Poll()
{
    State().Poll();
}

} // namespace engine
