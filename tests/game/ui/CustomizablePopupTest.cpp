/*
 * Drives the popup scene through its static configuration: a test makes a configuration active,
 * opens the popup, then taps buttons or presses keys and reads the texts, counters and stack size.
 * The order matters, because a popup shows the configuration that was active when it opened. The
 * back-key stack holds one entry, the quit prompt, before a popup opens and two while it shows.
 * Closing by callback or by back key must bring it back to one.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/render/Texture.h"

namespace
{

using Popup = CustomizablePopup;

// The shipped popup scene over the main scene, in each of its layouts.
class CustomizablePopupTest : public ScreenFixture
{
protected:
    // The callback holds a reference to the counter, so the counter must live as long as the
    // callback can still be run.
    static std::function<void()> Count(int& count)
    {
        return [&count] { ++count; };
    }
};

TEST_F(CustomizablePopupTest, TheSingleLayoutShowsItsTextsAndRunsItsCallbackByPointerAndKeyboard)
{
    int presses = 0;
    Popup::SingleButtonConfiguration configuration;
    configuration.title = "GREAT";
    configuration.body = "You've earned\n300 COINS";
    configuration.singleButton1Text = "OK";
    configuration.singleButton1Callback = Count(presses);
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "GREAT");
    EXPECT_EQ(popup->body->text(), "You've earned\n300 COINS");
    EXPECT_EQ(popup->singleButton1Text->text(), "OK");
    EXPECT_TRUE(popup->noticePopup->activeSelf());
    EXPECT_TRUE(popup->singleButtonConfiguration->activeSelf());
    EXPECT_FALSE(popup->doubleButtonConfiguration->activeSelf());
    EXPECT_FALSE(popup->unlockPopup->activeSelf());

    Tap(*popup->singleButton1.Get());
    EXPECT_EQ(presses, 1);
    // Return goes to the button without the test selecting it first, so the same callback runs
    // again and the count goes from 1 to 2.
    PressKey(engine::KeyCode::Return);
    EXPECT_EQ(presses, 2);
    // The callback does not dismiss, so the popup stays.
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(CustomizablePopupTest, TheDoubleLayoutRunsEachButtonsOwnCallback)
{
    int first = 0;
    int second = 0;
    Popup::DoubleButtonConfiguration configuration;
    configuration.title = "HEY!";
    configuration.doubleButton1Text = "NO";
    configuration.doubleButton2Text = "YES";
    configuration.doubleButton1Callback = Count(first);
    configuration.doubleButton2Callback = Count(second);
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->doubleButton1Text->text(), "NO");
    EXPECT_EQ(popup->doubleButton2Text->text(), "YES");

    // The second button goes first, so that callbacks wired the wrong way round would show up as
    // first being 1 here.
    Tap(*popup->doubleButton2.Get());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Tap(*popup->doubleButton1.Get());
    EXPECT_EQ(first, 1);
    // Tab and the arrows wrap round the two buttons.
    PressKey(engine::KeyCode::Tab);
    // With two buttons, three moves come to one: Tab goes to the second, Tab wraps back to the
    // first, and the left arrow wraps round the other end to the second. Space then raises second
    // from 1 to 2 and leaves first at 1.
    PressKey(engine::KeyCode::Tab);
    PressKey(engine::KeyCode::LeftArrow);
    PressKey(engine::KeyCode::Space);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 1);
}

TEST_F(CustomizablePopupTest, TheUnlockLayoutShowsTheBaseTitleAndPicturePopsInAndPlaysTheFanfare)
{
    int presses = 0;
    Popup::UnlockButtonConfiguration configuration;
    configuration.title = "You've earned";
    configuration.body = "never shown";
    // This layout takes its heading from the base title. The body and this field get texts of
    // their own so that showing either by mistake could be told apart.
    configuration.unlockTitle = "not read";
    configuration.unlockSprite.texture = engine::Texture::Solid(255, 200, 0);
    configuration.unlockButtonText = "OK";
    configuration.unlockButtonCallback = Count(presses);
    Popup::ConfigureWith(configuration);
    Popup::LoadScene();
    Popup* popup = nullptr;
    // The scene is awaited one frame at a time, for at most 10 frames, so the popup is caught as
    // soon as it exists and its scale can be read while it is still growing.
    for (int frame = 0; frame < 10 && popup == nullptr; ++frame)
    {
        Step();
        popup = engine::SceneManager::FindObjectOfType<Popup>();
    }
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_EQ(popup->unlockTitle->text(), "You've earned");
    EXPECT_FALSE(popup->noticePopup->activeSelf()) << "the body's panel stays hidden";
    EXPECT_TRUE(popup->unlockPopup->activeSelf());
    EXPECT_EQ(popup->unlockImage->sprite(), configuration.unlockSprite);
    EXPECT_TRUE(popup->unlockImage->preserveAspect());
    EXPECT_EQ(popup->unlockButtonText->text(), "OK");
    EXPECT_LT(popup->unlockPopup->transform().localScale().x, 0.95f) << "it pops in from 80 %";
    EXPECT_EQ(audio->CountPlayed("Fanfare"), 1);
    // Forty frames are enough for the pop to finish, after which the panel must be back at full
    // size.
    Step(40);
    EXPECT_NEAR(popup->unlockPopup->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(popup->unlockPopup->transform().localScale().z, 1.0f);
    Tap(*popup->unlockButton.Get());
    EXPECT_EQ(presses, 1);
}

TEST_F(CustomizablePopupTest, AnEmptyDoubleConfigurationStillShowsBothButtonsWithEmptyLabels)
{
    // The type of the configuration picks the layout, not which of its fields are filled, so a
    // default one with empty strings still brings up both buttons.
    Popup::ConfigureWith(Popup::DoubleButtonConfiguration{});
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->doubleButton1->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->doubleButton2->gameObject().activeInHierarchy());
    EXPECT_EQ(popup->doubleButton1Text->text(), "");
    EXPECT_EQ(popup->doubleButton2Text->text(), "");
    Tap(*popup->doubleButton1.Get()); // an empty callback runs nothing
    EXPECT_TRUE(PopupShown());
}

TEST_F(CustomizablePopupTest, WithoutAConfigurationOnlyTheBackgroundDimsAndTheBackKeyStillCloses)
{
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->noticePopup->activeSelf());
    EXPECT_FALSE(popup->unlockPopup->activeSelf());
    EXPECT_EQ(popup->title->text(), "");
    Step(40);
    // The fade ends at an alpha of 120 / 255, about 0.47, and leaves the colour black.
    EXPECT_NEAR(popup->backgroundImage->color().a, 120.0f / 255.0f, 1e-4f);
    EXPECT_EQ(glm::vec3(popup->backgroundImage->color()), glm::vec3(0.0f));
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(CustomizablePopupTest, TheBackKeyClosesAnyPopupWithoutRunningItsButtons)
{
    int presses = 0;
    Popup::SingleButtonConfiguration configuration;
    configuration.singleButton1Callback = Count(presses);
    Popup::ConfigureWith(configuration);
    ASSERT_NE(OpenPopup(), nullptr);
    // Escape runs the entry on top of the stack rather than a button, so the popup closes while
    // presses stays 0.
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(stackSize(), 1);
    // The next back key reaches the entry below: the quit prompt.
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    // The quit prompt is shown by the same scene, so the title is what tells it apart from the
    // popup just closed. The wait for the unload above keeps the old one from being found here.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Popup>()->title->text(), "QUIT");
}

TEST_F(CustomizablePopupTest, ADismissingCallbackClosesThePopupAndBalancesTheStack)
{
    Popup::SingleButtonConfiguration configuration;
    // A static function without arguments fits the callback directly, so a button can close the
    // popup with no lambda around it.
    configuration.singleButton1Callback = &Popup::DismissPopup;
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(stackSize(), 2);
    Tap(*popup->singleButton1.Get());
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(CustomizablePopupTest, TheActiveConfigurationStaysSetSoTheNextPopupShowsItAgain)
{
    Popup::SingleButtonConfiguration configuration;
    configuration.title = "GREAT";
    configuration.singleButton1Callback = &Popup::DismissPopup;
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Tap(*popup->singleButton1.Get());
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    ASSERT_NE(Popup::activeConfiguration, nullptr);
    // Nothing is configured between the two openings, so the title can only come from the
    // configuration left active by the first.
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "GREAT");
}

TEST_F(CustomizablePopupTest, AButtonOfAnotherLayoutRunsNothing)
{
    int presses = 0;
    Popup::DoubleButtonConfiguration configuration;
    configuration.doubleButton1Callback = Count(presses);
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Invoking the event directly reaches buttons of hidden layouts, which a tap could not. Their
    // handlers must find that the shown configuration is not of their kind and run nothing.
    popup->singleButton1->onClick().Invoke();
    popup->unlockButton->onClick().Invoke();
    EXPECT_EQ(presses, 0);
    popup->doubleButton1->onClick().Invoke();
    EXPECT_EQ(presses, 1);
}

TEST_F(CustomizablePopupTest, AConfigurationMadeActiveWhileThePopupShowsWaitsForTheNextPopup)
{
    int first = 0;
    int second = 0;
    Popup::SingleButtonConfiguration shown;
    shown.singleButton1Callback = Count(first);
    Popup::ConfigureWith(shown);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Popup::SingleButtonConfiguration next;
    next.singleButton1Callback = Count(second);
    Popup::ConfigureWith(next);
    // The popup has to keep the configuration it opened with. Reading the active one at the time
    // of the tap would give first 0 and second 1.
    Tap(*popup->singleButton1.Get());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

} // namespace

namespace
{

TEST_F(CustomizablePopupTest, TwoDismissalsInARowCloseThePopupOnceAndPopOneEntry)
{
    Popup::SingleButtonConfiguration configuration;
    configuration.singleButton1Callback = &Popup::DismissPopup;
    Popup::ConfigureWith(configuration);
    Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The capture starts before both dismissals, so an error logged by the second one is counted.
    engine::LogCapture log;
    // The button and the back key in the same frame.
    input->PressKey(engine::KeyCode::Escape);
    popup->singleButton1->Press();
    Step(2);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(stackSize(), 1) << "the quit prompt's entry stays";
}

} // namespace
