/*
 * Checks the scene that stops input from reaching what lies below it. The fixture puts a button of
 * its own in the main scene and counts its presses, so blocking shows as a count that does not
 * move. Opening and closing set the flag at once, while the scene itself comes and goes over the
 * following frames.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace
{

// The shipped blocker scene over the main scene, above a button of the main scene's own.
class InputBlockerTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform* rect = engine::RectTransform::Create("Button", &canvas->transform());
        rect->SetSizeDelta({400.0f, 200.0f});
        rect->gameObject().AddComponent<engine::Image>();
        button = rect->gameObject().AddComponent<engine::Button>();
        button->onClick().AddListener([this] { ++presses; });
        Step();
    }

    // Null while the blocker's scene is not loaded, so tests step a frame after opening before
    // they use it.
    InputBlocker* Blocker() const { return engine::SceneManager::FindObjectOfType<InputBlocker>(); }

    engine::Button* button = nullptr;
    int presses = 0;
};

TEST_F(InputBlockerTest, OpenLoadsTheSceneAtOnceAndTheBlackPanelFadesToHalfOpacity)
{
    InputBlocker::Open();
    EXPECT_TRUE(InputBlocker::isOpen);
    Step();
    ASSERT_TRUE(engine::SceneManager::IsSceneLoaded("InputBlocker"));
    InputBlocker* blocker = Blocker();
    ASSERT_NE(blocker, nullptr);
    Step(); // it starts
    EXPECT_LT(blocker->blackPanel->color().a, 0.1f);
    EXPECT_EQ(glm::vec3(blocker->blackPanel->color()), glm::vec3(0.0f)) << "the colour is kept";
    Step(30);
    EXPECT_NEAR(blocker->blackPanel->color().a, InputBlocker::fadeValue, 1e-4f);
}

TEST_F(InputBlockerTest, WhileOpenAPressReachesNothingBelowAndAfterCloseItDoes)
{
    Tap(*button);
    ASSERT_EQ(presses, 1) << "the button takes a press without the blocker";
    InputBlocker::Open();
    // One frame loads the scene and the second starts the blocker, as the test above steps them
    // one by one.
    Step(2);
    Tap(*button);
    EXPECT_EQ(presses, 1);
    InputBlocker::Close();
    EXPECT_FALSE(InputBlocker::isOpen) << "cleared at once, before the scene has gone";
    EXPECT_TRUE(StepUntilLoaded("InputBlocker", false));
    Tap(*button);
    EXPECT_EQ(presses, 2);
}

TEST_F(InputBlockerTest, ClosingWhileItFadesKillsTheFade)
{
    InputBlocker::Open();
    Step(2);
    // The handle is copied because the blocker goes away with its scene, and the tween must still
    // be asked about after that.
    const engine::Tween fade = Blocker()->fadeAnimation;
    EXPECT_TRUE(fade.isActive());
    InputBlocker::Close();
    EXPECT_TRUE(StepUntilLoaded("InputBlocker", false));
    EXPECT_FALSE(fade.isActive());
}

} // namespace
