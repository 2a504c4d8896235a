/*
 * Checks the gate that stands between the game and a web address: a three-second hold, then a sum
 * written in words, and only then is the address opened. OpenGate names a setting, from which the
 * gate builds the address; HoldButton and TapAnswer carry out the two steps by touch, and
 * openedUrls shows what really left the game. Wrong answers, short holds, leaving early and
 * settings without a web address must leave that list empty. Later tests cover the handover from a
 * popup and the gate in German.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Settings.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenSamples.h"

#include <filesystem>
#include <fstream>

namespace
{

// Three seconds at 60 frames each, plus two to spare: 182 frames.
constexpr int k_HoldFrames = 3 * 60 + 2;

// The shipped gate over the main scene, asked for the shipped website's terms page.
class ParentalGateTest : public ScreenFixture
{
protected:
    // Drops the values a test loaded from its own settings file, after the base teardown.
    void TearDown() override
    {
        ScreenFixture::TearDown();
        engine::Settings::Reload();
    }

    // The setting's key and the page are passed separately; the address is the setting's value
    // with the page added. May return null, which callers assert against.
    ParentalGate* OpenGate()
    {
        EXPECT_TRUE(ParentalGate::OpenLink("websiteUrl", "terms/"));
        EXPECT_TRUE(StepUntilLoaded("ParentalGate"));
        return engine::SceneManager::FindObjectOfType<ParentalGate>();
    }

    static std::string Terms() { return engine::Settings::GetString("websiteUrl") + "terms/"; }

    // The finger on the hold button for that many frames, then lifted.
    void HoldButton(ParentalGate& gate, int frames)
    {
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = gate.holdButton->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Press and release are both scheduled before any frame runs; the Step below then plays
        // them, with one frame more so the release is handled too.
        input->TouchDown((corners[0] + corners[2]) * 0.5f, 0, 0);
        input->TouchUp(0, frames);
        Step(frames + 1);
    }

    engine::Button& Key(ParentalGate& gate, const std::string& name)
    {
        engine::GameObject* key = gate.gameObject().Find("Safe/Panel/Sum/Keypad/" + name);
        EXPECT_NE(key, nullptr) << name;
        return *key->GetComponent<engine::Button>();
    }

    // Types the number from its highest digit on, so 15 taps Key1 and then Key5. No confirming key
    // follows, since the gate judges the answer by itself once enough digits are in.
    void TapAnswer(ParentalGate& gate, int number)
    {
        for (char digit : std::to_string(number))
        {
            Tap(Key(gate, std::string("Key") + digit));
        }
    }

    void WriteUserSettings(const std::string& json)
    {
        std::filesystem::create_directories(engine::Application::configPath());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Reload reads it. Call this before asking for the gate.
        std::ofstream(std::filesystem::path(engine::Application::configPath()) / "settings.json") << json;
        engine::Settings::Reload();
    }
};

TEST_F(ParentalGateTest, AHeldButtonAndTheRightSumOpenTheSettingsAddressOnly)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(stackSize(), 2);
    EXPECT_TRUE(gate->holdStep->activeSelf());
    EXPECT_FALSE(gate->sumStep->activeSelf());
    HoldButton(*gate, k_HoldFrames);
    ASSERT_TRUE(gate->holdDone());
    EXPECT_TRUE(gate->sumStep->activeSelf());
    const int total = gate->firstAddend() + gate->secondAddend();
    // Each addend picks one of ten number words, so it lies between 0 and 9 and the sum is at most
    // 18. With at least 10 required, the answer has two digits whatever the draw.
    EXPECT_GE(total, 10);
    EXPECT_EQ(gate->question->text(),
              gate->shownTexts().numberWords[static_cast<size_t>(gate->firstAddend())] + " PLUS " +
                  gate->shownTexts().numberWords[static_cast<size_t>(gate->secondAddend())]);
    EXPECT_EQ(gate->title->text(), "FOR GROWN-UPS");
    // Nothing may open between the hold and the answer.
    EXPECT_TRUE(openedUrls().empty());
    TapAnswer(*gate, total);
    // Checked against the literal address and against the one built from the settings, so a change
    // to either shows up.
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://vroomly.example/terms/"});
    EXPECT_EQ(openedUrls().front(), Terms());
    EXPECT_TRUE(StepUntilLoaded("ParentalGate", false));
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(ParentalGateTest, AShortHoldStartsAgainFromNothingAndTheKeypadWaits)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    HoldButton(*gate, 150); // two and a half seconds
    // 150 frames are under the three seconds needed, and on release the held time falls back to
    // zero and is not kept for the next try.
    EXPECT_FALSE(gate->holdDone());
    EXPECT_EQ(gate->heldSeconds(), 0.0f);
    EXPECT_FALSE(gate->sumStep->activeSelf());
    gate->Type(gate->firstAddend() + gate->secondAddend() / 10);
    // Type was called directly, past the hidden keypad, and still must not take a digit before the
    // hold is done.
    EXPECT_EQ(gate->typedAnswer(), "");
    // Two short holds do not add up.
    HoldButton(*gate, 150);
    // Together the two holds last 300 frames, well over what one unbroken hold needs.
    EXPECT_FALSE(gate->holdDone());
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(ParentalGateTest, ATapOnTheHoldButtonOnlySaysToKeepHolding)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->holdHint->text(), gate->shownTexts().holdText);
    // A tap is a hold that ends at once: the hint changes to tell the player to keep the finger
    // down, and the hold does not count.
    Tap(*gate->holdButton.Get());
    EXPECT_EQ(gate->holdHint->text(), gate->shownTexts().keepHoldingText);
    EXPECT_FALSE(gate->holdDone());
}

TEST_F(ParentalGateTest, AWrongSumOpensNothingAndAsksForANewHold)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    HoldButton(*gate, k_HoldFrames);
    ASSERT_TRUE(gate->holdDone());
    // One too many still has two digits, 11 to 19, so it is judged just like a right answer.
    const int wrong = gate->firstAddend() + gate->secondAddend() + 1;
    TapAnswer(*gate, wrong);
    EXPECT_TRUE(openedUrls().empty());
    // A wrong answer leads back to the first step with the typed digits cleared, while the gate
    // itself stays open.
    EXPECT_FALSE(gate->holdDone());
    EXPECT_TRUE(gate->holdStep->activeSelf());
    EXPECT_EQ(gate->holdHint->text(), gate->shownTexts().wrongAnswerText);
    EXPECT_EQ(gate->typedAnswer(), "");
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("ParentalGate"));
}

TEST_F(ParentalGateTest, TheKeyboardHoldsWithTheSpaceBarTypesTheDigitsAndTakesThemBack)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    Step(input->HoldKey(engine::KeyCode::Space, k_HoldFrames) + 1);
    ASSERT_TRUE(gate->holdDone());
    const std::string answer = std::to_string(gate->firstAddend() + gate->secondAddend());
    // Relies on the digit keys having consecutive codes: '7' gives Alpha0 + 7.
    const auto digitKey = [](char digit)
    { return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (digit - '0')); };
    // One digit is not judged yet, so it can still be taken back with Backspace.
    PressKey(digitKey(answer[0]));
    EXPECT_EQ(gate->typedAnswer(), answer.substr(0, 1));
    EXPECT_EQ(gate->answer->text(), answer.substr(0, 1));
    PressKey(engine::KeyCode::Backspace);
    EXPECT_EQ(gate->typedAnswer(), "");
    // Erase on the keypad does the same as Backspace, also for a digit that was tapped.
    Tap(Key(*gate, "Key9"));
    Tap(Key(*gate, "Erase"));
    EXPECT_EQ(gate->typedAnswer(), "");
    // After the two removals the answer starts empty, and the second digit completes it without
    // Return.
    PressKey(digitKey(answer[0]));
    PressKey(digitKey(answer[1]));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{Terms()});
}

TEST_F(ParentalGateTest, TheBackKeyAndTheCloseButtonLeaveWithoutOpeningAnything)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    // The first way out is taken after the hold, on the sum step; the close button further down is
    // tried on a fresh gate before any hold.
    HoldButton(*gate, k_HoldFrames);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("ParentalGate", false));
    EXPECT_EQ(stackSize(), 1);
    gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    Tap(*gate->gameObject().Find("Safe/Panel/Close")->GetComponent<engine::Button>());
    EXPECT_TRUE(StepUntilLoaded("ParentalGate", false));
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(ParentalGateTest, ASettingThatIsNoWebAddressShowsNoGate)
{
    // Two settings with addresses that are neither http nor https; a third name asked for below is
    // not written here.
    WriteUserSettings(R"({"websiteUrl": "file:///etc/passwd", "storePageUrl": "javascript:void"})");
    engine::LogCapture log;
    EXPECT_FALSE(ParentalGate::OpenLink("websiteUrl", "terms/"));
    EXPECT_FALSE(ParentalGate::OpenLink("storePageUrl"));
    EXPECT_FALSE(ParentalGate::OpenLink("noSuchSetting"));
    // Loading a scene takes some frames, so a gate opened by mistake gets the time to appear
    // before the check.
    Step(3);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("ParentalGate"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "the setting 'websiteUrl' holds no http or https address"));
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(ParentalGateTest, TheAddressComesFromTheSettingsOverride)
{
    WriteUserSettings(R"({"storePageUrl": "https://store.test/app"})");
    ParentalGate* gate = nullptr;
    ASSERT_TRUE(ParentalGate::OpenLink("storePageUrl"));
    ASSERT_TRUE(StepUntilLoaded("ParentalGate"));
    gate = engine::SceneManager::FindObjectOfType<ParentalGate>();
    ASSERT_NE(gate, nullptr);
    HoldButton(*gate, k_HoldFrames);
    // The override replaces the address, not the gate: hold and sum are still asked for.
    TapAnswer(*gate, gate->firstAddend() + gate->secondAddend());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://store.test/app"});
}

} // namespace

namespace
{

// A popup button that leaves the game hands over to the gate: the popup's back entry goes, the gate's comes.
TEST_F(ParentalGateTest, APopupButtonThatLeavesTheGameHandsTheBackKeyToTheGate)
{
    ScreenSamples::Open(ScreenSamples::Kind::Choice);
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    CustomizablePopup* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    ASSERT_NE(popup, nullptr);
    Tap(*popup->doubleButton2.Get());
    ASSERT_TRUE(StepUntilLoaded("ParentalGate"));
    // The popup closes while the gate comes up, so the two do not stay stacked.
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    // The address is already known while the gate still waits: the store page with the
    // application's identifier added as the id parameter.
    EXPECT_EQ(ParentalGate::pendingAddress(),
              engine::Settings::GetString("storePageUrl") + "?id=" + engine::Application::identifier());
    // Two entries, the main scene's and the gate's; a third would mean the popup had left its own
    // behind.
    EXPECT_EQ(stackSize(), 2);
    // Back from the gate leads to the main scene and does not bring the popup back.
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("ParentalGate", false));
    EXPECT_EQ(stackSize(), 1);
    EXPECT_FALSE(PopupShown());
}

} // namespace

namespace
{

// The gate in the player's language, written out in that language's words.
class ParentalGateLanguageTest : public ParentalGateTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the scenes it loads already see the German locale.
        engine::DeviceLocale::SetOverride("de_DE");
        ParentalGateTest::SetUp();
    }

    // Undoes SetUp in reverse order: the screens go first, then the locale.
    void TearDown() override
    {
        ParentalGateTest::TearDown();
        engine::DeviceLocale::SetOverride("");
    }
};

TEST_F(ParentalGateLanguageTest, AGermanPlayerSeesTheGateInGerman)
{
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->title->text(), "FÜR ERWACHSENE");
    EXPECT_EQ(gate->holdLabel->text(), "HALTEN");
    EXPECT_EQ(gate->holdHint->text(), "Halte die Taste 3 Sekunden lang gedrückt");
    // Placed so that a number is its own index: 7 and 8 give "SIEBEN PLUS ACHT". The words are
    // written out here, not taken from the gate's own texts, so a wrong translation is noticed.
    const std::vector<std::string> german = {"NULL", "EINS",  "ZWEI",   "DREI", "VIER",
                                             "FÜNF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
    EXPECT_EQ(gate->question->text(), german[static_cast<size_t>(gate->firstAddend())] + " PLUS " +
                                          german[static_cast<size_t>(gate->secondAddend())]);
}

} // namespace
