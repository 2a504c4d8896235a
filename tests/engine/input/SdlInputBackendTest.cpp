/*
 * Checks how SdlInputBackend turns SDL events into Input, Screen and Engine state. The helpers
 * fill an event and push it on SDL's queue, the next Step() lets the backend read it, and the test
 * looks at the result through the calls game code uses. Events pushed before the same Step()
 * belong to one frame. SDL counts y from the top and Input from the bottom, so the expected
 * positions depend on the screen height.
 */
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Screen.h"
#include "support/EngineTest.h"

#include <SDL2/SDL.h>

#include <cstring>

using namespace engine;

namespace
{

// Events pushed on SDL's queue as a window would send them; no window or display is needed.
class SdlInputBackendTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The expected positions are worked out for this size: the height turns y over, and both
        // sides scale finger positions.
        Screen::SetSize(540, 960);
        Input::SetBackend(std::make_unique<SdlInputBackend>());
    }

    // SDL copies the event, so passing the address of the parameter is fine. It returns 1 for an
    // event that was queued, 0 for a filtered one and a negative value on error. A failed ASSERT
    // leaves only this function, and the test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void PushMouseButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // which names the mouse the event comes from; SDL_TOUCH_MOUSEID marks motion that SDL made up
    // from a touch.
    static void PushMouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    // A repeat other than 0 marks a key-down sent again because the key is being held.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        Push(event);
    }

    // SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // For a size change, data1 is the new width and data2 the new height.
    static void PushWindowEvent(Uint8 windowEvent, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.data1 = data1;
        event.window.data2 = data2;
        Push(event);
    }
};

TEST_F(SdlInputBackendTest, TheMouseDrivesTouchZeroWithTheOriginAtTheBottomLeft)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Row 0 is the top one, so it becomes 960 - 1 - 0 = 959.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 959.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // No event arrives in this frame, and the held button keeps the touch alive.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    PushMouseMotion(150, 10);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // SDL's y grows from 0 to 10, which is downwards, so the flipped y falls from 959 to 949.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50.0f, -10.0f));

    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 10);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150.0f, 949.0f, 0.0f));
}

TEST_F(SdlInputBackendTest, AClickWithinOneFrameStillBeginsAndEnds)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    // Press and release wait in the queue together. The release is held over to the next frame, so
    // game code sees both phases.
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputBackendTest, TheRightButtonIsNoTouch)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlInputBackendTest, FingersBecomeTouchesAndTheirMouseCopiesAreIgnored)
{
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    // SDL can send mouse events alongside touches. If this copy were used, the pointer would jump
    // to its position instead of staying with the finger.
    PushMouseMotion(1, 1, SDL_TOUCH_MOUSEID);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Id 0 belongs to the mouse, so fingers start at 1, and SDL's own id of 77 isn't passed on.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Half of 540 is 270, and a quarter down from the top leaves three quarters of 960, which is
    // 720.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270.0f, 720.0f));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(270.0f, 720.0f, 0.0f)) << "the pointer is the first finger";

    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The second finger moves up to index 0 but keeps its id, so a finger has to be followed by
    // fingerId and not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(SdlInputBackendTest, KeysArrowsAndTheBackKey)
{
    struct Case
    {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_RIGHT, KeyCode::RightArrow},
                          {SDLK_UP, KeyCode::UpArrow},
                          {SDLK_DOWN, KeyCode::DownArrow},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_q, KeyCode::Q},
                          {SDLK_7, KeyCode::Alpha7},
                          {SDLK_F5, KeyCode::F5},
                          {SDLK_KP_ENTER, KeyCode::Return}};
    for (const Case& test : cases)
    {
        // Each key is released before the next case, so Escape and the back key, which share a
        // KeyCode, both show their own press.
        PushKey(SDL_KEYDOWN, test.sdl);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(test.key)) << SDL_GetKeyName(test.sdl);
        PushKey(SDL_KEYUP, test.sdl);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(test.key)) << SDL_GetKeyName(test.sdl);
    }
}

TEST_F(SdlInputBackendTest, KeyRepeatsAreNotNewPresses)
{
    PushKey(SDL_KEYDOWN, SDLK_LEFT);
    Step();
    PushKey(SDL_KEYDOWN, SDLK_LEFT, 1);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(SdlInputBackendTest, TheControllersDpadIsTheArrowKeys)
{
    SDL_Event event{};
    // The D-pad and the keyboard will hold the same KeyCode at once, which must count as one key
    // with two sources.
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    Push(event);
    PushKey(SDL_KEYDOWN, SDLK_UP);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));

    // Held through both: letting go of one keeps the key held.
    event.type = SDL_CONTROLLERBUTTONUP;
    // The event still names the D-pad button, so only its type had to change.
    Push(event);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    // This was the last source holding the key, so the release is reported now.
    PushKey(SDL_KEYUP, SDLK_UP);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(SdlInputBackendTest, TextResizeFocusAndQuit)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The first letter takes more than one byte in UTF-8, so the text must come through as a
    // string and not byte by byte as keys. It has to fit SDL's fixed text array.
    std::strcpy(text.text.text, "ü1");
    Push(text);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280);
    Step();
    EXPECT_EQ(Input::inputString(), "ü1");
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    Step();
    // A window without focus may never receive the matching releases. The touch is cancelled and
    // the key goes up although no such events were pushed.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // Checked first, so that the request seen below can be put down to SDL_QUIT and not to the
    // loss of focus.
    EXPECT_FALSE(Engine::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Step();
    EXPECT_TRUE(Engine::quitRequested());
}

} // namespace
