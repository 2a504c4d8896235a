/*
 * Plays the update prompt, the rating popup and the no-connection popup the way a player meets
 * them: a trigger call, frames stepped until the screen has loaded, then taps and the Escape key.
 * Where a button leads to a web page, the parental gate loads first, and the tests compare the
 * address waiting in it with the expected one. The update tests must first replace the scene's
 * update manager, because its replacement has to find the scripted feed and the written settings
 * in place. The closing fixture needs no scene and checks how link addresses are built.
 */
#include "ServicesTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenLayout.h"
#include "game/localization/LocalizationController.h"
#include "game/services/connectivity/NoInternetPopup.h"
#include "game/services/update/AndroidUpdateManager.h"
#include "game/services/update/RateMeController.h"
#include "game/services/update/UpdatePrompt.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenFixture.h"

#include <gtest/gtest.h>

namespace
{
using Key = LocalizationController::LOCALIZED_STRINGS;

// The services' screens over the shipped main scene and content.
class ServicePopupsTest : public services_tests::ServicesTestOn<ScreenFixture>
{
protected:
    // Expected texts come from the same lookup the game has, so the comparisons follow the current
    // language instead of fixed English words.
    static std::string Text(Key key)
    {
        return LocalizationController::Instance()->GetLocalizedStringByKey(key);
    }
    // Put together from the settings at the moment of the call, so the expected address stays
    // right after WriteSettings has reloaded them.
    static std::string StorePage()
    {
        return engine::Settings::GetString("storePageUrl") + "?id=" + engine::Application::identifier();
    }

    // The main scene's manager checked once with the shipped settings (no feed); this one asks the test's
    // feed.
    AndroidUpdateManager* RestartUpdateManager(int daysSinceRelease,
                                               const engine::Json& moreSettings = engine::Json::object())
    {
        // A manager that had already found an update would make the later status checks
        // meaningless, so the starting state is pinned first.
        EXPECT_EQ(AndroidUpdateManager::Instance()->currentUpdateStatus(), UpdateStatus::NotAvailable);
        // The old manager has to be gone at once: otherwise the Instance() call below could hand
        // it back instead of one that reads the new settings.
        engine::DestroyImmediate(&AndroidUpdateManager::Instance()->gameObject());
        // The age of the release is what the tests vary: 30 days leads to Available_Immediate and
        // 4 days to Available_Flexible.
        server.Script(
            "/feed",
            {200, engine::Json{{"latestVersion", "999.0"}, {"daysSinceRelease", daysSinceRelease}}.dump()});
        engine::Json settings = {{"updateFeedUrl", server.Url("/feed")}};
        settings.update(moreSettings);
        WriteSettings(settings);
        AndroidUpdateManager* manager = AndroidUpdateManager::Instance();
        // The answer travels over a local connection, so the number of frames is unknown;
        // StepUntil gives up after 3000 frames of 1/60 s, 50 seconds of engine time. EXPECT is
        // used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(StepUntil([manager] { return manager->isUpdateTriggerReady(); }));
        return manager;
    }

    // Looks the prompt up afresh on each call, so no pointer outlives the scene. Call it, and
    // PromptButton with it, while UpdatePrompt is loaded, since the result is dereferenced.
    UpdatePrompt* Prompt() { return engine::SceneManager::FindObjectOfType<UpdatePrompt>(); }

    // Takes the last part of the path: "Later" finds the button at Safe/Panel/Later.
    engine::Button* PromptButton(const char* name)
    {
        return Prompt()->GetComponent<engine::ScreenLayout>()->Find<engine::Button>(
            std::string("Safe/Panel/") + name);
    }
};

// Walks from the trigger to the gate, back to the prompt and out through Later. The gate is left
// unpassed, so the pending address is the evidence of where Download leads.
TEST_F(ServicePopupsTest, AnImmediateUpdateShowsTheFullScreenPromptWhichOpensTheStorePageBehindTheGate)
{
    AndroidUpdateManager* manager = RestartUpdateManager(30);
    EXPECT_EQ(manager->currentUpdateStatus(), UpdateStatus::Available_Immediate);
    // Capturing starts after the manager has settled, so the log checks concern what follows the
    // trigger.
    engine::LogCapture log;
    manager->TriggerUpdate();
    ASSERT_TRUE(StepUntilLoaded("UpdatePrompt"));
    UpdatePrompt* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->type(), AppUpdateType::Immediate);
    EXPECT_EQ(prompt->body->text(), prompt->immediateBodyText);
    // Without this, the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(prompt->immediateBodyText.empty());

    Tap(*PromptButton("Download"));
    ASSERT_TRUE(StepUntilLoaded("ParentalGate"));
    EXPECT_EQ(ParentalGate::pendingAddress(), StorePage());
    EXPECT_TRUE(openedUrls().empty()) << "nothing opens before a grown-up passed the gate";
    // Escape must close the gate alone; the prompt underneath stays loaded and its Later button is
    // tapped next.
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(StepUntilLoaded("ParentalGate", false));
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("UpdatePrompt"))
        << "leaving the gate goes back to the prompt";
    // Going to the gate and back does not end the update. The failure is expected once the prompt
    // itself has closed.
    EXPECT_FALSE(log.Contains("Update Failed"));

    Tap(*PromptButton("Later"));
    ASSERT_TRUE(StepUntilLoaded("UpdatePrompt", false));
    // Two more frames let the manager notice that the prompt has gone and report the outcome.
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update Failed => InstallNotRestarted"));
}

TEST_F(ServicePopupsTest,
       AFlexibleUpdateInstallsThroughThePromptWithTheConfiguredDownloadPageAndTheBackKeyClosesIt)
{
    // With downloadPageUrl set, the gate must hold that page; the test above, without it, gets the
    // store page.
    AndroidUpdateManager* manager =
        RestartUpdateManager(4, {{"downloadPageUrl", "https://vroomly.example/download/"}});
    EXPECT_EQ(manager->currentUpdateStatus(), UpdateStatus::Available_Flexible);
    engine::LogCapture log;
    manager->TriggerUpdate();
    manager->TriggerUpdate();
    ASSERT_TRUE(StepUntilLoaded("UpdatePrompt"));
    EXPECT_EQ(Prompt()->body->text(), Prompt()->flexibleBodyText);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1)
        << "the second trigger while the prompt shows ends at once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update Failed => InstallNotRestarted"));

    Tap(*PromptButton("Download"));
    ASSERT_TRUE(StepUntilLoaded("ParentalGate"));
    EXPECT_EQ(ParentalGate::pendingAddress(), "https://vroomly.example/download/");
    // Closed by a direct call here, so that the Escape press below is meant for the prompt.
    ParentalGate::Close();
    ASSERT_TRUE(StepUntilLoaded("ParentalGate", false));
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(StepUntilLoaded("UpdatePrompt", false));
    Step(2);
    // One error came from the refused second trigger and one from closing the prompt, which makes
    // two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Records the same event five times: the first three stay silent, the fourth prompts and the fifth
// is silent again, so the prompt depends on the exact count and not on a minimum.
TEST_F(ServicePopupsTest, TheFourthNewBestDistancePromptsForARatingAndItsYesOpensTheStorePageBehindTheGate)
{
    RateMeController* rate = RateMeController::Instance();
    for (int best = 1; best <= 3; ++best)
    {
        rate->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED);
        // A popup needs some frames to load; checking straight after the call would pass even if
        // one were on its way.
        Step(3);
        EXPECT_FALSE(PopupShown()) << best;
    }
    rate->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED);
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    CustomizablePopup* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), Text(Key::RATE_US_TITLE));
    EXPECT_EQ(popup->body->text(), Text(Key::RATE_US_BODY));
    EXPECT_EQ(popup->doubleButton1Text->text(), Text(Key::NO));
    EXPECT_EQ(popup->doubleButton2Text->text(), Text(Key::YES));

    Tap(*popup->doubleButton2.Get());
    ASSERT_TRUE(StepUntilLoaded("ParentalGate"));
    EXPECT_EQ(ParentalGate::pendingAddress(), StorePage());
    // The rating popup has already gone when the gate is up, so the two do not lie over one
    // another.
    EXPECT_FALSE(PopupShown());
    ParentalGate::Close();
    ASSERT_TRUE(StepUntilLoaded("ParentalGate", false));

    rate->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED);
    Step(3);
    EXPECT_FALSE(PopupShown()) << "the fifth does not prompt";
    // Silent events count too: 3 before the prompt, 1 with it and 1 after it give 5, both in the
    // stored preference and in the controller's own records.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HIGHSCORE_ACHIEVED"), 5);
    EXPECT_EQ(rate->eventRecords().at(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED), 5);
}

TEST_F(ServicePopupsTest, CarsAndSkinsShareOneCountAndTheThirdPromptsWhoseNoOnlyCloses)
{
    // Stands for a purchase recorded in an earlier run. The controller must read it as 1, so the
    // two events below bring the count to 2, which is silent, and 3, which prompts.
    engine::PlayerPrefs::SetInt("ACCESSORY_PURCHASED", 1);
    RateMeController* rate = RateMeController::Instance();
    EXPECT_EQ(rate->GetEventOccurences(MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED), 1);
    rate->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED);
    Step(3);
    EXPECT_FALSE(PopupShown());
    rate->RecordEventAndPrompt(MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED);
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    // Counts are kept per event: purchases leave the best-distance count at zero.
    EXPECT_EQ(rate->GetEventOccurences(MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED), 0);

    // The first of the two buttons is No. Tapping it must lead neither to the gate nor to a page.
    Tap(*engine::SceneManager::FindObjectOfType<CustomizablePopup>()->doubleButton1.Get());
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    Step(3);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("ParentalGate"));
    EXPECT_TRUE(openedUrls().empty());
}

// Two callers open the popup one after the other, each with its own counter, which tells whose
// callback the button runs.
TEST_F(ServicePopupsTest, TheNoConnectionPopupRunsTheCallersButtonAndNeverShowsOverAnotherPopup)
{
    int presses = 0;
    NoInternetPopup::Open(
        [&presses]
        {
            ++presses;
            // The caller's callback closes the popup, which is what the wait at the end of the
            // test relies on.
            CustomizablePopup::DismissPopup();
        });
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup"));
    CustomizablePopup* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    EXPECT_EQ(popup->title->text(), Text(Key::ERROR_TITLE));
    EXPECT_EQ(popup->body->text(), Text(Key::NO_INTERNET));
    EXPECT_EQ(popup->singleButton1Text->text(), Text(Key::BACK));

    int otherPresses = 0;
    NoInternetPopup::Open([&otherPresses] { ++otherPresses; });
    Step(3);
    // The same object means the second call neither replaced the popup nor stacked another on it;
    // the counters below show that its callback was dropped as well.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<CustomizablePopup>(), popup);
    Tap(*popup->singleButton1.Get());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(otherPresses, 0);
    ASSERT_TRUE(StepUntilLoaded("CustomizablePopup", false));
}
} // namespace

namespace
{
// Works on the settings alone, so the plain engine fixture is enough.
class StorePageLinkTest : public testing_support::EngineTest
{
};

TEST_F(StorePageLinkTest, TheStoreLinkCarriesTheIdentifierAndAQueryCannotLeadElsewhere)
{
    // LinkAddress joins the address held by the named setting, a path and, after a question mark,
    // the query. An empty path leaves the base address as it is.
    EXPECT_EQ(ParentalGate::LinkAddress("storePageUrl", "", RateMeController::StorePageQuery()),
              engine::Settings::GetString("storePageUrl") + "?id=com.vroomly.game");
    EXPECT_EQ(ParentalGate::LinkAddress("websiteUrl", "download/", "from=game"),
              "https://vroomly.example/download/?from=game");
    // Each query holds a character that could change the meaning of the address: # starts a
    // fragment, / and ? belong to its structure, and %2F decodes to a slash. The whole link is
    // refused with nullopt; nothing is escaped or cut out.
    for (const char* query : {"id=a#b", "x=@evil.example", "id=a/b", "id=a?b", "id=%2F", "a b"})
    {
        // A fresh capture per query, so an error logged for an earlier one cannot satisfy the
        // check for a later one.
        engine::LogCapture log;
        EXPECT_EQ(ParentalGate::LinkAddress("storePageUrl", "", query), std::nullopt) << query;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds more than names and values")) << query;
    }
}
} // namespace
