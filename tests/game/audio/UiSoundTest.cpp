/*
 * Taps and touches a control in the middle of the screen with scripted input and counts the sounds
 * that come out. SetUp builds what a touch has to pass through: a sound manager, an event system,
 * a canvas and the scripted backend. Each test then makes a control, adds the component that
 * receives the event before the one that sounds on it, and steps frames so the queued input is
 * delivered.
 */
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/PointerDownSound.h"
#include "game/audio/SoundButton.h"
#include "tests/game/audio/AudioTest.h"

using namespace engine;
using audio_testing::Clip;

namespace
{

class UiSoundTest : public audio_testing::AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // There are only user-interface clips here; the game library stays empty.
        MakeSoundManager({Clip("Click", 0.05f), Clip("Button", 0.3f)}, {});
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<Canvas>();
        script = &ScriptedInputBackend::Install();
        Step();
    }

    // An image in the middle of the screen, where the taps land.
    GameObject& MakeControl(const std::string& name)
    {
        RectTransform* rect = RectTransform::Create(name, &canvas->transform());
        rect->SetSizeDelta({300.0f, 300.0f});
        rect->gameObject().AddComponent<Image>();
        return rect->gameObject();
    }

    RectTransform* canvas = nullptr;
    ScriptedInputBackend* script = nullptr;
    const glm::vec2 k_Middle{540.0f, 960.0f};
};

TEST_F(UiSoundTest, ASoundButtonSoundsOnEveryClick)
{
    GameObject& control = MakeControl("Play");
    // The button comes first because SoundButton looks for it as soon as it is added; in the other
    // order it would log an error and stay silent.
    control.AddComponent<Button>();
    control.AddComponent<SoundButton>()->audioClipName = "Click";
    script->Tap(k_Middle);
    script->Tap(k_Middle, 0, 3);
    // Both taps are only queued so far. Running all pending frames and one more lets the last
    // release be handled before the clicks are counted.
    Step(script->pendingFrames() + 1);
    EXPECT_EQ(audio->CountPlayed("Click"), 2);
    EXPECT_EQ(audio->played()[0].source, "UISounds");
}

TEST_F(UiSoundTest, APointerDownSoundSoundsAsTheFingerGoesDown)
{
    GameObject& control = MakeControl("Hold");
    // The entry must exist before PointerDownSound is added: a trigger without one counts as
    // nothing to sound on.
    control.AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown);
    control.AddComponent<PointerDownSound>()->audioClipName = "Button";
    script->TouchDown(k_Middle);
    Step();
    EXPECT_EQ(audio->CountPlayed("Button"), 1);
    script->TouchUp();
    Step(2);
    // Lifting the finger adds no second sound, so the count stays at the one from the press.
    EXPECT_EQ(audio->CountPlayed("Button"), 1);
}

TEST_F(UiSoundTest, WithoutATriggerEntryOrAButtonItIsLoggedAndSilent)
{
    LogCapture log;
    GameObject& control = MakeControl("Bare");
    control.AddComponent<EventTrigger>();
    control.AddComponent<PointerDownSound>()->audioClipName = "Button";
    control.AddComponent<SoundButton>()->audioClipName = "Click";
    // Both messages are expected before any frame has run, so they come from adding the
    // components, not from the tap below.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "PointerDownSound on 'Bare': no event trigger entry to sound on"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundButton on 'Bare': no button to sound on"));
    script->Tap(k_Middle);
    Step(3);
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(UiSoundTest, WithSoundOffTheButtonsAreSilent)
{
    record().isSoundOn = false;
    GameObject& control = MakeControl("Play");
    control.AddComponent<Button>();
    control.AddComponent<SoundButton>()->audioClipName = "Click";
    script->Tap(k_Middle);
    Step(3);
    EXPECT_TRUE(audio->played().empty());
}

} // namespace
