// The shop in the shipped scene over the shipped content: opened from the hub behind the curtain, one at a
// time, closed by its button or the back key (taking its popup with it), and reported.
#include "tests/game/shop/ShopFixture.h"

#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/ui/ScreenSamples.h"
#include "game/ui/TransitionScreen.h"

namespace
{

class ShopTest : public ShopFixture
{
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        EnterHubPastTheOnboarding();
    }

    // Opens the shop by the hub's shop button and waits until it shows.
    Shop* Open()
    {
        Tap(*Widget<engine::Button>(*hub, "Display/Safe/Shop"));
        WaitForTheCurtain();
        EXPECT_TRUE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
        return engine::SceneManager::FindObjectOfType<Shop>();
    }
};

TEST_F(ShopTest, TheHubOpensTheShopBehindTheCurtainAndRefusesASecondOne)
{
    const int below = stackSize();
    int opened = 0;
    Shop::shopOpened.push_back([&opened] { ++opened; });
    ASSERT_NE(Open(), nullptr);
    // The hub asks for "shop"; the scene is "Shop": one scene.
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded(LoadoutState::k_ShopSceneName));
    EXPECT_TRUE(Shop::isActive);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stackSize(), below + 1);

    hub->OpenStore();
    WaitForTheCurtain();
    EXPECT_EQ(ShopsOpen(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stackSize(), below + 1);
    EXPECT_EQ(Events("production_zum_shop_open").size(), 1u);
    EXPECT_EQ(Events(CloudAnalyticsManager::EVENT_SHOP_OPENED).size(), 1u);
    Shop::shopOpened.clear();
}

TEST_F(ShopTest, TheBackKeyClosesTheShopThroughTheCurtainAndThenReachesTheScreenBelow)
{
    const int below = stackSize();
    int closed = 0;
    Shop::shopClosed.push_back([&closed] { ++closed; });
    ASSERT_NE(Open(), nullptr);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(TransitionScreen::Instance()->isTransitionScreenActive);
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
    WaitForTheCurtain();
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
    EXPECT_FALSE(Shop::isActive);
    EXPECT_FALSE(TransitionScreen::Instance()->isTransitionScreenActive);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(stackSize(), below);

    // The hub's own back entry: the quit prompt.
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded("CustomizablePopup"));
    Shop::shopClosed.clear();
}

TEST_F(ShopTest, ClosingWithTheFreeCoinsPopupOpenClosesThePopupAndRestoresTheBackStack)
{
    const int below = stackSize();
    Shop* shop = Open();
    ASSERT_NE(shop, nullptr);
    Tap(*Widget<engine::Button>(*shop, "Safe/Panel/FreeCoins/Button"));
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    EXPECT_EQ(stackSize(), below + 2);
    // The shade of the popup covers the shop: its close button is pressed as its operation.
    shop->CloseShop();
    WaitForTheCurtain();
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
    EXPECT_EQ(stackSize(), below);
}

TEST_F(ShopTest, ACloseWhileTheCurtainIsStillUpIsIgnoredAndALaterOneCloses)
{
    const int below = stackSize();
    hub->OpenStore();
    Run(0.6f); // loaded; the curtain is still going down
    Shop* shop = engine::SceneManager::FindObjectOfType<Shop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TransitionScreen::Instance()->isTransitionScreenActive);
    shop->CloseShop();
    WaitForTheCurtain();
    ASSERT_TRUE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
    Tap(*Widget<engine::Button>(*shop, "Safe/Panel/Back"));
    WaitForTheCurtain();
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(Shop::shopScene));
    EXPECT_EQ(stackSize(), below);
}

// The screens as --open shows them: the daily rewards on the day the record is at, and no second copy when
// the hub then checks the daily reward.
TEST_F(ShopTest, TheSamplesOpenTheShopAndTheDailyRewards)
{
    ScreenSamples::Open(*ScreenSamples::Parse("shop"));
    EXPECT_TRUE(StepUntilLoaded(Shop::shopScene));
    ScreenSamples::Open(*ScreenSamples::Parse("daily-reward"));
    EXPECT_TRUE(StepUntilLoaded(DailyRewardController::DAILY_REWARD_SCENE));
    EXPECT_FALSE(DailyRewardController::OpenDailyReward());
    Step(3, k_Frame);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<DailyRewardController>().size(), 1u);
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<DailyRewardController>()->rewards[0]->isSelected());
}

} // namespace
