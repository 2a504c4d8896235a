/*
 * Turns SDL events into one input frame per poll. Poll drains the queue first, and Handle sorts
 * the events into trackers for touches, keys and pointer buttons, a text buffer, the screen size
 * or engine calls; only then are the trackers emitted into the frame. Mouse and finger positions
 * are converted to pixels on arrival using Screen's current size, so a size event affects the
 * events after it. Losing focus clears the trackers together with the finger id and key holder
 * tables, which must stay in step with them.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine
{
namespace
{
constexpr Uint32 k_Subsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// Letters, digits and function keys are mapped by offset, which needs both enums to keep each run
// consecutive: SDLK_c is SDLK_a + 2, so it gives KeyCode::A + 2. Keys with no match give None,
// which HandleKey drops.
KeyCode FromSdlKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key)
    {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    default:
        return KeyCode::None;
    }
}

KeyCode FromControllerButton(Uint8 button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::Return;
    default:
        return KeyCode::None;
    }
}

// SDL numbers mouse buttons left 1, middle 2, right 3; ours are primary 0, secondary 1, middle 2.
int FromSdlMouseButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Sets one bit per button number: buttons 0 and 2 give 1 + 4 = 5. Numbers must not be negative,
// which HandleMouseButton ensures before it presses anything.
unsigned ToBits(const std::vector<int>& buttons)
{
    unsigned bits = 0;
    for (int button : buttons)
    {
        bits |= 1u << button;
    }
    return bits;
}
} // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : m_Window(window)
{
    if (SDL_InitSubSystem(k_Subsystems) != 0)
    {
        Log::Error(std::string("SdlInputBackend: SDL events could not start: ") + SDL_GetError());
    }
    if (m_Window != nullptr)
    {
        UpdateScreenSize();
        float dpi = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(m_Window);
        // Only the diagonal DPI is asked for; a missing display or a failed query gives 0,
        // Screen's value for unknown.
        Screen::SetDpi(display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 ? dpi : 0.0f);
    }
}

SdlInputBackend::~SdlInputBackend()
{
    // Controllers are closed while SDL's controller subsystem is still running, so this loop comes
    // before the quit.
    for (SDL_GameController* controller : m_Controllers)
    {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(k_Subsystems);
}

void SdlInputBackend::Poll(InputFrame& frame)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        Handle(event);
    }

    m_Touches.Emit(frame.touches);
    // On a touch screen the pointer is the first finger, as a phone reports it.
    if (!frame.touches.empty() && frame.touches.front().fingerId != 0)
    {
        // Touch 0 is left out by the test above because the mouse handlers have already set the
        // pointer.
        m_PointerPosition = frame.touches.front().position;
        m_PointerPresent = true;
    }
    const ButtonTracker::Frame keys = m_Keys.Emit();
    const auto toKey = [](int code) { return static_cast<KeyCode>(code); };
    std::ranges::transform(keys.down, std::back_inserter(frame.keysDown), toKey);
    std::ranges::transform(keys.up, std::back_inserter(frame.keysUp), toKey);
    std::ranges::transform(keys.held, std::back_inserter(frame.keysHeld), toKey);
    const ButtonTracker::Frame buttons = m_PointerButtons.Emit();
    frame.pointerButtonsDown = ToBits(buttons.down);
    frame.pointerButtonsUp = ToBits(buttons.up);
    frame.pointerButtonsHeld = ToBits(buttons.held);
    frame.pointerPosition = m_PointerPosition;
    frame.pointerPresent = m_PointerPresent;
    frame.typedText = std::exchange(m_Text, {});
}

void SdlInputBackend::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        Engine::RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would raise the holder count in HandleKey without matching releases, leaving
        // the key stuck down.
        if (event.key.repeat == 0)
        {
            HandleKey(FromSdlKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_TEXTINPUT:
        m_Text += event.text.text;
        break;
    case SDL_MOUSEMOTION:
        // Touches already arrive as finger events; SDL's mouse copies of them would count twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            m_PointerPosition = FromWindow(event.motion.x, event.motion.y);
            m_PointerPresent = true;
            // This has an effect only while the primary button holds touch 0 down; the tracker
            // ignores a plain hover.
            m_Touches.Move(0, m_PointerPosition);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID)
        {
            HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, while for a removed one it is an instance
        // id, hence the two different lookups. A controller that can't be opened is not stored.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
        {
            m_Controllers.push_back(controller);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which))
        {
            SDL_GameControllerClose(controller);
            std::erase(m_Controllers, controller);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleKey(FromControllerButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

void SdlInputBackend::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (m_Window != nullptr)
        {
            UpdateScreenSize();
        }
        else
        {
            Screen::SetSize(event.window.data1, event.window.data2);
        }
        break;
    case SDL_WINDOWEVENT_ENTER:
        m_PointerPresent = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // A drag that leaves the window keeps the pointer present as long as the mouse's touch is
        // still down.
        m_PointerPresent = m_Touches.IsDown(0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        LoseFocus();
        Engine::SendApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Engine::SendApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        Engine::SendApplicationPause(false);
        break;
    default:
        break;
    }
}

void SdlInputBackend::HandleMouseButton(const SDL_Event& event, bool pressed)
{
    const int button = FromSdlMouseButton(event.button.button);
    // Extra buttons stop here, since ToBits can't shift by a negative number.
    if (button < 0)
    {
        return;
    }
    m_PointerPosition = FromWindow(event.button.x, event.button.y);
    m_PointerPresent = true;
    if (pressed)
    {
        m_PointerButtons.Press(button);
    }
    else
    {
        m_PointerButtons.Release(button);
    }
    if (button == 0)
    {
        if (pressed)
        {
            m_Touches.Down(0, m_PointerPosition);
        }
        else
        {
            m_Touches.Up(0, m_PointerPosition);
        }
    }
}

void SdlInputBackend::HandleFinger(const SDL_Event& event)
{
    const glm::vec2 position = FromNormalized(event.tfinger.x, event.tfinger.y);
    const int64_t sdlFinger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN)
    {
        m_Touches.Down(FingerIdFor(sdlFinger), position);
        return;
    }
    const auto known = m_FingerIds.find(sdlFinger);
    // A finger with no entry was never seen going down, or was cancelled when focus was lost, so
    // its motion and lift are ignored until it goes down again.
    if (known == m_FingerIds.end())
    {
        return;
    }
    if (event.type == SDL_FINGERMOTION)
    {
        m_Touches.Move(known->second, position);
        return;
    }
    m_Touches.Up(known->second, position);
    // Dropping the entry gives the next press a new id, even if SDL reuses its own finger number.
    m_FingerIds.erase(known);
}

void SdlInputBackend::HandleKey(KeyCode key, bool pressed)
{
    if (key == KeyCode::None)
    {
        return;
    }
    // Several inputs can map to one key code. With Return and the controller's A both held the
    // count is 2; letting go of one makes it 1 and reports nothing, letting go of the other makes
    // it 0 and releases the key.
    int& holders = m_KeyHolders[static_cast<size_t>(key)];
    if (pressed)
    {
        if (holders++ == 0)
        {
            m_Keys.Press(static_cast<int>(key));
        }
    }
    else if (holders > 0 && --holders == 0)
    {
        // The test for holders above zero drops a release that comes after LoseFocus has zeroed
        // the count.
        m_Keys.Release(static_cast<int>(key));
    }
}

// Whatever was held when the window lost focus will never report its release.
void SdlInputBackend::LoseFocus()
{
    m_Touches.CancelAll();
    m_FingerIds.clear();
    m_Keys.ReleaseAll();
    m_KeyHolders.fill(0);
    m_PointerButtons.ReleaseAll();
}

void SdlInputBackend::UpdateScreenSize()
{
    int width = 0;
    int height = 0;
    // The drawable size is in pixels and can exceed the window size on high-DPI displays; the
    // window size stands in when no usable drawable size comes back.
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    if (width <= 0 || height <= 0)
    {
        SDL_GetWindowSize(m_Window, &width, &height);
    }
    Screen::SetSize(width, height);
}

// SDL counts window points from the top-left corner; ours are pixels from the bottom-left.
glm::vec2 SdlInputBackend::FromWindow(int x, int y) const
{
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int windowHeight = Screen::height();
    if (m_Window != nullptr)
    {
        int windowWidth = 0;
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        if (windowWidth > 0 && windowHeight > 0)
        {
            // In a 400x300 window with an 800x600 Screen both scales are 2, so the top row y = 0
            // becomes (300 - 1 - 0) * 2 = 598 and the bottom row y = 299 becomes 0.
            scaleX = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth);
            scaleY = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight);
        }
    }
    return {static_cast<float>(x) * scaleX, static_cast<float>(windowHeight - 1 - y) * scaleY};
}

glm::vec2 SdlInputBackend::FromNormalized(float x, float y) const
{
    // SDL finger positions run from 0 to 1 from the top-left corner, so on a 1080x1920 screen
    // (0.5, 0.25) becomes (540, 1440).
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

int SdlInputBackend::FingerIdFor(int64_t sdlFinger)
{
    // try_emplace leaves an existing entry alone, so a repeated down keeps its id and the counter
    // moves only for a new finger.
    const auto [entry, added] = m_FingerIds.try_emplace(sdlFinger, m_NextFingerId);
    if (added)
    {
        ++m_NextFingerId;
    }
    return entry->second;
}

} // namespace engine
