/*
 * Plays scripted touches through the engine and checks which of them reach the handler's three
 * touch callbacks. A recording subclass stores each callback, and the tests compare its log with
 * the script. Between them they cover still fingers, touches that start on the interface, and a
 * second finger.
 */
#include "game/vehicle/InputHandler.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace
{

// Overrides the three callbacks to log them. Both vectors grow together in Record, so calls[i] and
// positions[i] describe the same event.
class TouchRecorder final : public InputHandler
{
public:
    std::vector<std::string> calls;
    std::vector<glm::vec3> positions;

protected:
    void OnTouchBegan(const glm::vec3& position) override { Record("began", position); }
    void OnTouchMoved(const glm::vec3& position) override { Record("moved", position); }
    void OnTouchEnded(const glm::vec3& position) override { Record("ended", position); }

private:
    void Record(const char* call, const glm::vec3& position)
    {
        calls.emplace_back(call);
        positions.push_back(position);
    }
};

class InputHandlerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The script stands in for the device, so a test queues its touches first and then steps
        // the engine to play them.
        script = &ScriptedInputBackend::Install();
        recorder = GameObject::Create("Driver")->AddComponent<TouchRecorder>();
    }

    // A 200-pixel button-sized image in the middle of the screen, as the interface's raycast target.
    void AddInterfaceInTheMiddle()
    {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<Canvas>();
        RectTransform* button = RectTransform::Create("Button", &canvas->transform());
        button->SetSizeDelta({200.0f, 200.0f});
        button->gameObject().AddComponent<Image>();
        // The image needs both the canvas above it and an event system in the scene before a touch
        // can count as being on the interface.
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // One frame more than the script holds, so the frame after the last scripted event is run as
    // well.
    void Play() { Step(script->pendingFrames() + 1); }

    ScriptedInputBackend* script = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(InputHandlerTest, TheFirstFingerIsForwardedAndStillFramesAreNot)
{
    script->TouchDown({100.0f, 200.0f});
    // The last two arguments are the finger and the frame. The finger goes down in frame 0, moves
    // in frame 2 and lifts in frame 4, so frames 1 and 3 are still and must add nothing to the
    // log.
    script->TouchMove({150.0f, 260.0f}, 0, 2);
    script->TouchUp(0, 4);
    Play();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(recorder->positions[0], glm::vec3(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(recorder->positions[1], glm::vec3(150.0f, 260.0f, 0.0f));
    EXPECT_EQ(recorder->positions[2], glm::vec3(150.0f, 260.0f, 0.0f));
}

TEST_F(InputHandlerTest, ATouchDownOnTheInterfaceIsNotForwardedButItsMovesAndLiftAre)
{
    AddInterfaceInTheMiddle();
    // The drag starts at the centre of the button, so its start is swallowed. The two moves and
    // the lift are forwarded even though the finger ends far outside the button.
    script->Drag({540.0f, 960.0f}, {700.0f, 300.0f}, 2);
    Play();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"moved", "moved", "ended"}));

    recorder->calls.clear();
    // This tap is well clear of the 200-pixel button, which shows that the interface blocks only
    // touches that begin on it.
    script->Tap({100.0f, 100.0f});
    Play();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(InputHandlerTest, OnlyTheFirstFingerCounts)
{
    script->TouchDown({100.0f, 100.0f}, 0, 0);
    // Finger 1 starts one frame after finger 0 and drags while finger 0 rests. Only the first
    // finger's start may appear, with no move or end from the second.
    script->Drag({500.0f, 500.0f}, {900.0f, 900.0f}, 3, 1, 1);
    Play();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"began"});
}

} // namespace
