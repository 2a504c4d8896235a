/*
 * Checks what the back key does in the main scene and how the quit prompt it opens is answered by
 * pointer and by keyboard. The tests read the depth of the back-action stack as evidence: 1 means
 * only the main scene's entry, 2 means the prompt lies on top. OpenQuitPrompt is the common start,
 * and the quit request is the final outcome the tests look for or rule out.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/core/Engine.h"

namespace
{

// The back key in the shipped main scene: the quit prompt at the bottom of the stack.
class NavigationTest : public ScreenFixture
{
protected:
    // The quit request is process-wide and the YES tests leave it set, which would fail the tests
    // that expect none.
    void TearDown() override
    {
        engine::Engine::ClearQuitRequest();
        ScreenFixture::TearDown();
    }

    // May return null when no prompt came up, so callers assert on the result before using it.
    CustomizablePopup* OpenQuitPrompt()
    {
        PressKey(engine::KeyCode::Escape);
        EXPECT_TRUE(StepUntilLoaded("CustomizablePopup"));
        return engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    }
};

TEST_F(NavigationTest, TheMainSceneHoldsTheQuitPromptAtTheBottomOfTheStack)
{
    EXPECT_EQ(stackSize(), 1);
    EXPECT_FALSE(PopupShown());
}

TEST_F(NavigationTest, TheBackKeyOpensTheQuitPromptWithYesFirstAndNoSecond)
{
    CustomizablePopup* prompt = OpenQuitPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title->text(), "QUIT");
    EXPECT_EQ(prompt->body->text(), "DO YOU REALLY WANT TO QUIT?");
    EXPECT_EQ(prompt->doubleButton1Text->text(), "YES");
    EXPECT_EQ(prompt->doubleButton2Text->text(), "NO");
    EXPECT_TRUE(prompt->doubleButtonConfiguration->activeInHierarchy());
    EXPECT_FALSE(prompt->singleButtonConfiguration->activeSelf());
    EXPECT_FALSE(prompt->unlockPopup->activeSelf());
    // The first button must also stand to the left of the second, which matches the right arrow
    // moving the focus from YES to NO.
    EXPECT_LT(prompt->doubleButton1->transform().position().x,
              prompt->doubleButton2->transform().position().x);
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(NavigationTest, TheBackKeyClosesTheQuitPromptAndTheNextOneOpensItAgain)
{
    ASSERT_NE(OpenQuitPrompt(), nullptr);
    // The same key now reaches the prompt's entry on top of the stack, so it closes the prompt and
    // does not open another.
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(stackSize(), 1);
    EXPECT_FALSE(engine::Engine::quitRequested());
    EXPECT_NE(OpenQuitPrompt(), nullptr);
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(NavigationTest, NoClosesThePromptByPointerAndByKeyboard)
{
    CustomizablePopup* prompt = OpenQuitPrompt();
    ASSERT_NE(prompt, nullptr);
    Tap(*prompt->doubleButton2.Get());
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_EQ(stackSize(), 1);

    // Fetched anew, since the first prompt went away with its scene.
    prompt = OpenQuitPrompt();
    ASSERT_NE(prompt, nullptr);
    // The focus starts on YES, so Return alone would quit; one step to the right is needed to
    // choose NO.
    EXPECT_EQ(prompt->focusedButton(), prompt->doubleButton1.Get());
    PressKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(prompt->focusedButton(), prompt->doubleButton2.Get());
    PressKey(engine::KeyCode::Return);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    EXPECT_FALSE(engine::Engine::quitRequested());
    EXPECT_EQ(stackSize(), 1);
}

TEST_F(NavigationTest, YesEndsTheApplicationByPointer)
{
    CustomizablePopup* prompt = OpenQuitPrompt();
    ASSERT_NE(prompt, nullptr);
    Tap(*prompt->doubleButton1.Get());
    EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(NavigationTest, YesEndsTheApplicationByKeyboard)
{
    ASSERT_NE(OpenQuitPrompt(), nullptr);
    // No arrow key first: Return presses the button that has the focus when the prompt opens,
    // which is YES.
    PressKey(engine::KeyCode::Return);
    EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(NavigationTest, APressBesideThePanelNeitherQuitsNorCloses)
{
    ASSERT_NE(OpenQuitPrompt(), nullptr);
    // A point close to the screen's corner, well away from the panel.
    Step(input->Tap({20.0f, 20.0f}) + 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(engine::Engine::quitRequested());
}

} // namespace
