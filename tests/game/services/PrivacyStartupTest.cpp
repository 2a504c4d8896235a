/*
 * Checks that the start-up privacy decision overwrites stored answers with those for a
 * ten-year-old and starts analytics with limited tracking. One call to Decide has to set the
 * preferences, initialise the analytics facility and record the install event.
 */
#include "game/services/PrivacyStartup.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/platform/LocalAnalyticsFacility.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class PrivacyStartupTest : public testing_support::EngineTest
{
};

// Whatever an earlier start or the settings screen stored, every start records the child again.
TEST_F(PrivacyStartupTest, EveryStartRecordsAChildOfTenWithLimitedTrackingWhateverWasStored)
{
    // The stored age and ad setting contradict what Decide writes, so the test fails if an earlier
    // answer is respected.
    PlayerPrivacySettings::SetAge(30);
    PlayerPrivacySettings::SetTermsAccepted(true);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    PrivacyStartup::Decide();
    EXPECT_EQ(PlayerPrivacySettings::Age(), 10);
    EXPECT_TRUE(PlayerPrivacySettings::IsAgeCollected());
    EXPECT_TRUE(PlayerPrivacySettings::AdsForChildrenSetting());
    EXPECT_EQ(PlayerPrivacySettings::AdsForBelowAgeOfConsentSetting(), "true");
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "1");
    EXPECT_TRUE(LocalAnalyticsFacility::initialized());
    EXPECT_TRUE(LocalAnalyticsFacility::limitUserTracking());
    // The tag and the log file together show that the install event was sent after analytics had
    // been enabled, since events sent before that are not recorded.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_INSTALL_TRACKED_TAG"), 1);
    EXPECT_TRUE(std::filesystem::exists(AnalyticsEventLog::filePath()));
}
} // namespace
