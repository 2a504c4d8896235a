/*
 * Runs the screen content check over layout files and compares the problems it reports with exact
 * texts. One test takes the shipped content as it is; the others first call UseEditedPopup, which
 * copies the content into the test's data folder, replaces one piece of text in popup.json and
 * points the streaming path at the copy. The path and the loaded bundles are reached through
 * static calls, so SetUp and TearDown unload the bundles around each test. An edit has to come
 * before the check or the instantiation that is meant to see it.
 */
#include "game/gallery/ScreenContentCheck.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenAssets.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The screen check over the shipped layouts, or over a copy of them that a test breaks.
class ScreenContentCheckTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Starts with no bundle loaded, so that layouts are read from the path set next and not
        // from what an earlier test left in memory.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        engine::Application::SetStreamingAssetsPath(testing_support::ShippedContentDir().string());
    }

    void TearDown() override
    {
        engine::AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    // A copy of the shipped content whose popup layout a designer edited: `from` replaced by `to`.
    void UseEditedPopup(const std::string& from, const std::string& to)
    {
        const fs::path copy = dataDir() / "content";
        // The copy is made on the first call in a test. A second call finds it and edits the
        // already edited popup, so edits add up.
        if (!fs::exists(copy))
        {
            // The recursive copy below creates each target folder but not its missing parents, so
            // the parent has to exist first.
            fs::create_directories(copy);
            // The layouts and the pictures they name.
            for (const char* folder : {"AssetBundles", "ads", "ui"})
            {
                fs::copy(testing_support::ShippedContentDir() / folder, copy / folder,
                         fs::copy_options::recursive);
            }
        }
        const fs::path popup = copy / "AssetBundles" / "Linux" / "screens" / "popup.json";
        std::stringstream text;
        text << std::ifstream(popup).rdbuf();
        std::string layout = text.str();
        const size_t at = layout.find(from);
        // Text that is not in the layout fails here and is printed; replace would throw if it were
        // given npos. Only the first occurrence is replaced, and spaces and line breaks must match
        // exactly.
        ASSERT_NE(at, std::string::npos) << from;
        layout.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is written out
        // before the path changes and the layout is read.
        std::ofstream(popup) << layout;
        engine::Application::SetStreamingAssetsPath(copy.string());
    }
};

TEST_F(ScreenContentCheckTest, TheShippedLayoutsHaveEveryWidgetAndBinding)
{
    const ScreenContentCheck::Report report = ScreenContentCheck::Run();
    // With no screens looked at, the problem list would be empty as well; this keeps the loop
    // below from passing on nothing.
    EXPECT_GE(report.screens, 2);
    for (const std::string& problem : report.problems)
    {
        ADD_FAILURE() << problem;
    }
}

TEST_F(ScreenContentCheckTest, AWidgetPathThatLeadsNowhereNamesTheFileAndTheField)
{
    UseEditedPopup("\"title\": \"Safe/Notice/Title\"", "\"title\": \"Safe/Notice/Titel\"");
    const ScreenContentCheck::Report report = ScreenContentCheck::Run();
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0],
              "screens/popup.json: asset 'CustomizablePopup', field 'components[2].title': no "
              "object at the path 'Safe/Notice/Titel'");
}

TEST_F(ScreenContentCheckTest, AWidgetOfTheWrongKindAndAMissingFieldAreNamed)
{
    // The trailing comma goes with the field, which keeps the JSON well formed.
    UseEditedPopup("\"body\": \"Safe/Notice/Body\",", "");
    // "Safe" is an object that exists, so the path resolves and the problem is the missing Image,
    // not a path that leads nowhere.
    UseEditedPopup("\"backgroundImage\": \"Background\"", "\"backgroundImage\": \"Safe\"");
    const ScreenContentCheck::Report report = ScreenContentCheck::Run();
    EXPECT_THAT(
        report.problems,
        ::testing::UnorderedElementsAre(
            "screens/popup.json: asset 'CustomizablePopup', field 'components[2].body': missing",
            "screens/popup.json: asset 'CustomizablePopup', field 'components[2].backgroundImage': the "
            "object 'Safe' has no Image"));
}

TEST_F(ScreenContentCheckTest, AButtonWhoseOperationNoOneHandlesAndAHandlerWithoutAButtonAreBothNamed)
{
    UseEditedPopup("\"operation\": \"DoubleButton2\"", "\"operation\": \"DoubleButon2\"");
    const ScreenContentCheck::Report report = ScreenContentCheck::Run();
    // One renamed operation gives two problems: the button now names an operation without a
    // handler, and the handler of 'DoubleButton2' has lost its button.
    ASSERT_EQ(report.problems.size(), 2u);
    // Only the start and the end of the field path are compared, so the button's exact place below
    // children[1] is left open.
    EXPECT_THAT(report.problems[0],
                HasSubstr("screens/popup.json: asset 'CustomizablePopup', field 'children[1]."));
    EXPECT_THAT(report.problems[0], HasSubstr(".operation': no handler for operation 'DoubleButon2'"));
    EXPECT_EQ(report.problems[1],
              "screens/popup.json: asset 'CustomizablePopup': no button carries the operation "
              "'DoubleButton2' that the screen's controller handles");
}

TEST_F(ScreenContentCheckTest, AButtonWithoutAnOperationIsNamed)
{
    UseEditedPopup("{\"component\": \"Button\", \"operation\": \"UnlockButton\"}",
                   "{\"component\": \"Button\"}");
    const ScreenContentCheck::Report report = ScreenContentCheck::Run();
    // Contains allows further problems beside these two, whereas the tests above fix the whole
    // list.
    EXPECT_THAT(report.problems, ::testing::Contains(HasSubstr("components[2].operation': missing")));
    EXPECT_THAT(report.problems,
                ::testing::Contains(HasSubstr("no button carries the operation 'UnlockButton'")));
}

TEST_F(ScreenContentCheckTest, AButtonMovedAndRecolouredInTheLayoutShowsSoWithoutARebuild)
{
    // The searched text spans two lines of the layout, so the line break and the indentation of
    // the second line are part of the match.
    UseEditedPopup("{\"component\": \"RectTransform\", \"size\": [560, 190], \"position\": [0, -280]},\n"
                   "                {\"component\": \"Image\", \"color\": \"#FFD93D\"},",
                   "{\"component\": \"RectTransform\", \"size\": [600, 200], \"position\": [0, -250]},\n"
                   "                {\"component\": \"Image\", \"color\": \"#FF0000\"},");
    engine::GameObject* popup = ScreenAssets::Instantiate("CustomizablePopup");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* button = popup->Find("Safe/Notice/Single/Button1");
    ASSERT_NE(button, nullptr);
    // A colour of six hex digits has no alpha part and comes out opaque: #FF0000 gives 1, 0, 0 and
    // alpha 1.
    EXPECT_EQ(button->GetComponent<engine::Image>()->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(600.0f, 200.0f));
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(0.0f, -250.0f));
    // Size, position and colour are free for a designer to change; the check reports none of them.
    EXPECT_TRUE(ScreenContentCheck::Run().problems.empty());
}

} // namespace
