/*
 * Clicks a link button and checks that the request goes to the parental gate instead of straight
 * to the browser. The page is joined to the site address from the settings and kept as the gate's
 * pending address, and the gate's scene loads within the next frames. A page that is no plain path
 * ends in an error line and opens no gate.
 */
#include "game/util/OpenURL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ParentalGate.h"
#include "support/EngineTest.h"

namespace
{

class OpenURLTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The gate is a scene of its own and has to be registered before a click can load it.
        GameScenes::RegisterAll();
    }

    // A button whose click opens the link, as the settings screen binds it.
    engine::Button* LinkButton(const std::string& page)
    {
        engine::RectTransform* rect = engine::RectTransform::Create("PrivacyButton");
        auto* link = rect->gameObject().AddComponent<OpenURL>();
        link->websiteAddress = page;
        auto* button = rect->gameObject().AddComponent<engine::Button>();
        button->onClick().AddListener([link] { link->OpenURLOnClick(); });
        return button;
    }
};

TEST_F(OpenURLTest, AClickAsksAGrownUpBeforeThePageOfTheWebsiteSetting)
{
    engine::Button* button = LinkButton("privacy/");
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(openedUrls().empty()) << "nothing opens before the gate is passed";
    EXPECT_EQ(ParentalGate::pendingAddress(), "https://vroomly.example/privacy/");
    Step(3);
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded(ParentalGate::k_SceneName));
}

TEST_F(OpenURLTest, OnlyPlainPagesOfTheSiteAreAskedFor)
{
    engine::LogCapture log;
    // These differ in what rules them out: a scheme of their own, a step upwards, an at sign, a
    // blank or a line break.
    for (const char* page :
         {"file:///etc/passwd", "javascript:alert(1)", "../x", "@evil.example/", "a b", "x\n--y"})
    {
        LinkButton(page)->Press();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is no plain path of the site")) << page;
        // Emptied so that the next page has to produce its own error.
        log.Clear();
    }
    // As many frames as the accepted click needs to bring up the gate.
    Step(3);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(ParentalGate::k_SceneName));
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(OpenURLTest, ThePageIsJoinedToTheSiteAtOneSlash)
{
    EXPECT_EQ(ParentalGate::LinkAddress("websiteUrl", "terms/"), "https://vroomly.example/terms/");
    EXPECT_EQ(ParentalGate::LinkAddress("websiteUrl", "/licenses/"), "https://vroomly.example/licenses/");
    EXPECT_EQ(ParentalGate::LinkAddress("websiteUrl"), "https://vroomly.example/");
    EXPECT_EQ(ParentalGate::LinkAddress("storePageUrl"), "https://store.example/store/apps/details");
}

} // namespace
