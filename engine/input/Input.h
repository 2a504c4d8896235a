#pragma once
// What the player did this frame: touches, keys, the pointer and typed text.
// Positions are window pixels with the origin at the bottom-left corner (y grows upwards), so an
// upward swipe has a positive y delta. A backend fills the state at the start of every frame.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode
{
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape, // also the back key
    Space,
    Return,
    Backspace,
    Tab,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

// Everything a backend reports for one frame.
struct InputFrame
{
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown; // went down this frame
    std::vector<KeyCode> keysUp;   // went up this frame
    std::vector<KeyCode> keysHeld; // held at the end of this frame (includes keysDown)
    glm::vec2 pointerPosition{0.0f};
    bool pointerPresent = false;
    // Pointer buttons as bits: 1 << 0 primary, 1 << 1 secondary, 1 << 2 middle.
    unsigned pointerButtonsHeld = 0;
    unsigned pointerButtonsDown = 0;
    unsigned pointerButtonsUp = 0;
    std::string typedText; // UTF-8 text typed this frame

    // Back to a frame without input, keeping the lists' room for the next frame.
    void Clear();
};

class InputBackend
{
public:
    virtual ~InputBackend() = default;
    // Fills the frame; called once at the start of every frame.
    virtual void Poll(InputFrame& frame) = 0;
};

// The state of this frame, polled from the backend once at the start of every frame.
// Without a backend nothing is touched or pressed. Engine::Reset drops the backend.
class Input
{
public:
    static int touchCount();
    // Touches in the order they began; an index out of range logs an error and answers a cancelled touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The pointer (mouse, or the first finger) in window pixels; z is 0.
    static glm::vec3 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // UTF-8 text typed this frame.
    static const std::string& inputString();

    static void SetBackend(std::unique_ptr<InputBackend> backend);
    static InputBackend* backend();
    // Hands the backend over and leaves Input without one (to wrap it in another).
    static std::unique_ptr<InputBackend> TakeBackend();

    // Engine loop: reads this frame from the backend.
    static void Poll();
};

} // namespace engine
