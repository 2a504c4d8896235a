/*
 * Runs the program's start from the splash scene to the hub and checks what the splash leaves
 * behind: the stored privacy settings, the save file, one install event and "Main" loaded alone.
 * The age gate is tested apart from that path, on a controller built directly in the test. Stored
 * settings and the analytics file outlive a scene change, which is how a second start within one
 * test can see the first.
 */
#include "game/autoplay/MainSceneFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/flow/SceneUtils.h"
#include "game/flow/SplashscreenController.h"
#include "game/persistence/PlayerPrivacySettings.h"

#include <fstream>
#include <string>

namespace
{

class SplashscreenControllerTest : public MainSceneFixture
{
protected:
    // Starts at the splash as the program does and steps until "Main" has replaced it.
    bool StartAtTheSplash()
    {
        engine::SceneManager::LoadScene("SplashScreen");
        // The scenes change over within a few steps, so the loop looks after each one and gives up
        // with false after ten.
        for (int frame = 0; frame < 10; ++frame)
        {
            Step(1, k_Frame);
            if (engine::SceneManager::IsSceneLoaded("Main"))
            {
                return true;
            }
        }
        return false;
    }

    int InstallEvents() const
    {
        // The file is read afresh on each call. If it does not exist the stream yields no lines
        // and the count is 0; a line counts once however often it holds the event's name.
        std::ifstream file(dataDir() / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
        {
            count += line.find("production_zum_install") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SplashscreenControllerTest, EveryStartRecordsAChildOfTenAndLoadsMainInPlaceOfTheSplash)
{
    // These values are the opposite of what is expected below, so the checks can pass only if the
    // splash overwrites them.
    PlayerPrivacySettings::SetAge(30);
    PlayerPrivacySettings::SetAdsForChildrenSetting(false);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    ASSERT_TRUE(StartAtTheSplash());
    EXPECT_EQ(PlayerPrivacySettings::Age(), 10);
    EXPECT_TRUE(PlayerPrivacySettings::IsAgeCollected());
    EXPECT_TRUE(PlayerPrivacySettings::AdsForChildrenSetting());
    EXPECT_EQ(PlayerPrivacySettings::AdsForBelowAgeOfConsentSetting(), "true");
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "1");
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("SplashScreen"));
    EXPECT_TRUE(SceneUtils::IsSceneLoadedAlone("Main"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "save.bin")) << "the record exists from the splash on";
}

TEST_F(SplashscreenControllerTest, TheInstallationIsReportedOnceAcrossStarts)
{
    ASSERT_TRUE(StartAtTheSplash());
    EXPECT_EQ(InstallEvents(), 1);
    // The data folder is the same for both starts, so the total stays 1 where a report per start
    // would make it 2.
    ASSERT_TRUE(StartAtTheSplash());
    EXPECT_EQ(InstallEvents(), 1);
}

TEST_F(SplashscreenControllerTest, TheAgeGateTakesTwoDigitsAtMostAndCancelClearsThem)
{
    SplashscreenController gate;
    // The digits are appended in order: 4 gives "4", 2 gives "42", and 7 is dropped because two
    // digits are already there.
    gate.NumberPadCallback(4);
    gate.NumberPadCallback(2);
    gate.NumberPadCallback(7);
    EXPECT_EQ(gate.age, "42");
    gate.NumberPadCancel();
    EXPECT_EQ(gate.age, "");
    gate.AgeOkButtonCallback();
    EXPECT_EQ(gate.age, "") << "an empty age is not accepted";
}

TEST_F(SplashscreenControllerTest, TheHubFadesTheLoadingCoverOutOnceTheCataloguesAreIn)
{
    ASSERT_TRUE(StartAtTheSplash());
    LoadoutState* hub = nullptr;
    for (int frame = 0; frame < 120 && hub == nullptr; ++frame)
    {
        Step(1, k_Frame);
        auto* shown = engine::SceneManager::FindObjectOfType<LoadoutState>();
        // The hub object can exist before its run button is usable, so it is accepted only once
        // both hold. If that takes over 120 frames, `hub` stays null and the next check stops the
        // test.
        hub = shown != nullptr && shown->isRunButtonPressable() ? shown : nullptr;
    }
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->loadingScreen.Get(), nullptr);
    EXPECT_TRUE(hub->loadingScreen->gameObject().activeSelf()) << "the cover fades for half a second";
    // Half a second is 30 frames at 60 a second; two more leave room for the fade's last update.
    Step(32, k_Frame);
    EXPECT_FALSE(hub->loadingScreen->gameObject().activeSelf());
}

} // namespace
