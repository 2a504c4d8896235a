#include "game/util/OpenURL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace
{

class OpenURLTest : public testing_support::EngineTest
{
protected:
    // A button whose click opens the link, as the settings screen binds it.
    engine::Button* LinkButton(const std::string& address)
    {
        engine::RectTransform* rect = engine::RectTransform::Create("PrivacyButton");
        auto* link = rect->gameObject().AddComponent<OpenURL>();
        link->websiteAddress = address;
        auto* button = rect->gameObject().AddComponent<engine::Button>();
        button->onClick().AddListener([link] { link->OpenURLOnClick(); });
        return button;
    }
};

TEST_F(OpenURLTest, AClickOpensTheAddressOfTheSceneData)
{
    engine::Button* button = LinkButton("https://vroomly.example/privacy/");
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://vroomly.example/privacy/"});
}

TEST_F(OpenURLTest, OnlyWebAddressesAreOpened)
{
    engine::LogCapture log;
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a.example/\n--x"})
    {
        LinkButton(address)->Press();
    }
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused to open 'file:///etc/passwd'"));
}

} // namespace
