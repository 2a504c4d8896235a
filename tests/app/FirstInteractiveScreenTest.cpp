/*
 * Plays the start from the splash scene and checks when the hub counts as usable: its run button
 * can be pressed and the loading cover no longer catches the pointer, even if the cover can still
 * be seen. Both tests step frames until FirstInteractiveScreen first says yes, then let time pass
 * or change the cover and the button and ask again.
 */
#include "app/FirstInteractiveScreen.h"

#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/CharacterDatabase.h"
#include "game/track/catalogue/ThemeDatabase.h"

namespace
{

// The shipped start from the splash, as vroomly runs it.
class FirstInteractiveScreenTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        engine::SceneManager::LoadScene("SplashScreen");
    }

    // Null both when there is no game manager and when another state is on top, so one null check
    // covers both.
    static LoadoutState* TopHub()
    {
        GameManager* machine = GameManager::instance();
        return machine != nullptr ? dynamic_cast<LoadoutState*>(machine->topState()) : nullptr;
    }

    // Steps until the start counts as interactive; answers the hub then, with the frames it took since the
    // catalogues the hub waits for were both in (-1 when they were not).
    LoadoutState* StepToTheUsableHub(int& framesAfterTheCatalogues)
    {
        framesAfterTheCatalogues = -1;
        int loadedAt = -1;
        // Bounds the wait, so a start that hangs fails the test instead of looping for ever.
        for (int frame = 0; frame < 180; ++frame)
        {
            Step();
            // Notes only the first frame with both catalogues in. This comes before the
            // interactive check, so when both happen in one frame the answer is 0, not -1.
            if (loadedAt < 0 && ThemeDatabase::Instance()->isLoaded && CharacterDatabase::loaded())
            {
                loadedAt = frame;
            }
            if (FirstInteractiveScreen::IsShown())
            {
                framesAfterTheCatalogues = loadedAt < 0 ? -1 : frame - loadedAt;
                return TopHub();
            }
        }
        ADD_FAILURE() << "the start never became interactive";
        return nullptr;
    }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    static glm::vec2 CentreOf(const engine::Component& element)
    {
        const auto corners = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    // Walks from the hit graphic up through its parents, because a ray may land on a child of the
    // button. Null, from a ray that hit nothing, is under no root.
    static bool IsUnder(const engine::Graphic* graphic, const engine::GameObject& root)
    {
        for (const engine::Transform* at = graphic != nullptr ? &graphic->transform() : nullptr;
             at != nullptr; at = at->parent())
        {
            if (&at->gameObject() == &root)
            {
                return true;
            }
        }
        return false;
    }
};

// The hub counts as usable on the frame its run button turns on: the cover is still fading out over it, but
// a tap on the button already reaches the button.
TEST_F(FirstInteractiveScreenTest, TheHubIsUsableOnTheFrameItsRunButtonTurnsOnThroughTheFadingCover)
{
    int framesAfterTheCatalogues = -1;
    LoadoutState* hub = StepToTheUsableHub(framesAfterTheCatalogues);
    ASSERT_NE(hub, nullptr);
    EXPECT_GE(framesAfterTheCatalogues, 0) << "the hub's button waits for the catalogues";
    EXPECT_LE(framesAfterTheCatalogues, 1) << "the hub takes taps as soon as they are in";
    EXPECT_TRUE(hub->isRunButtonPressable());
    const LoadingScreen* cover = hub->loadingScreen.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->gameObject().activeInHierarchy()) << "the cover fades for half a second";
    EXPECT_FALSE(cover->catchesInput());
    EXPECT_TRUE(FirstInteractiveScreen::IsShown());
    // Asks the interface what a tap at the button's centre would hit; a pressable button alone
    // would not show that the visible cover lets taps through.
    const engine::Graphic* hit = engine::UiSystem::Get().Raycast(CentreOf(*hub->runButton.Get()));
    EXPECT_TRUE(IsUnder(hit, hub->runButton->gameObject()))
        << "the tap lands on " << (hit != nullptr ? hit->gameObject().name() : "nothing");
    Step(40);
    EXPECT_FALSE(cover->gameObject().activeInHierarchy()) << "the fade has ended and turned the cover off";
    EXPECT_TRUE(FirstInteractiveScreen::IsShown());
}

TEST_F(FirstInteractiveScreenTest, ACoverThatStillCatchesThePointerKeepsTheHubFromCountingAsUsable)
{
    int framesAfterTheCatalogues = -1;
    LoadoutState* hub = StepToTheUsableHub(framesAfterTheCatalogues);
    ASSERT_NE(hub, nullptr);
    LoadingScreen* cover = hub->loadingScreen.Get();
    ASSERT_NE(cover, nullptr);
    // Makes the cover catch the pointer again while the button stays pressable, so only the cover
    // can turn the answer to false.
    cover->GetComponentInChildren<engine::Image>()->SetRaycastTarget(true);
    EXPECT_TRUE(cover->catchesInput());
    EXPECT_FALSE(FirstInteractiveScreen::IsShown());
    cover->TurnOff();
    EXPECT_FALSE(cover->catchesInput()) << "a cover that is off catches nothing";
    EXPECT_TRUE(FirstInteractiveScreen::IsShown());
    // With the cover off, the button alone decides. The answer has to follow it back to false, so
    // an earlier yes is not remembered.
    hub->runButton->SetInteractable(false);
    EXPECT_FALSE(FirstInteractiveScreen::IsShown());
}

} // namespace
