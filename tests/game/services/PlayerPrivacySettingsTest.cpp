/*
 * Checks the privacy properties as a thin layer over PlayerPrefs: how each value is stored, and
 * what is read when nothing is stored. Some tests write through the setters and read the raw keys,
 * another writes raw keys and reads through the getters, so both directions are covered. The key
 * names and stored forms are spelled out here, and changing one would make existing installations
 * fall back to the defaults.
 */
#include "game/persistence/PlayerPrivacySettings.h"

#include "engine/platform/PlayerPrefs.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace
{
class PlayerPrivacySettingsTest : public testing_support::EngineTest
{
};

// Shared by the fresh store and the cleared store, which must be indistinguishable. An age of -1
// stands for no age stored.
void ExpectDefaults()
{
    EXPECT_EQ(PlayerPrivacySettings::Age(), -1);
    EXPECT_FALSE(PlayerPrivacySettings::IsAgeCollected());
    EXPECT_FALSE(PlayerPrivacySettings::TermsAccepted());
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "0");
    EXPECT_FALSE(PlayerPrivacySettings::AdsForChildrenSetting());
    EXPECT_EQ(PlayerPrivacySettings::AdsForBelowAgeOfConsentSetting(), "");
}

TEST_F(PlayerPrivacySettingsTest, AFreshInstallationReadsTheDefaults)
{
    ExpectDefaults();
}

TEST_F(PlayerPrivacySettingsTest, EachPropertyIsStoredAtOnceUnderItsKeyInItsForm)
{
    PlayerPrivacySettings::SetAge(10);
    PlayerPrivacySettings::SetIsAgeCollected(true);
    PlayerPrivacySettings::SetTermsAccepted(true);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    PlayerPrivacySettings::SetAdsForChildrenSetting(true);
    PlayerPrivacySettings::SetAdsForBelowAgeOfConsentSetting("true");

    // The fallbacks -5 and "x" are values that no setter here stores, so a missing key shows up as
    // a failure and cannot pass for a default.
    EXPECT_EQ(PlayerPrefs::GetInt("AGE_TAG", -5), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("AGE_COLLECTED_TAG", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TERMS_TAG", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetString("PREFS_PERSONALIZED_ADS_TAG", "x"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("PREFS_ADS_FOR_CHILDREN_TAG", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetString("PREFS_AGE_OF_CONSENT_TAG", "x"), "true");

    PlayerPrivacySettings::SetTermsAccepted(false);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("0");
    // False is written as 0 and not expressed by removing the key, otherwise the fallback -5 would
    // come back.
    EXPECT_EQ(PlayerPrefs::GetInt("TERMS_TAG", -5), 0);
    EXPECT_FALSE(PlayerPrivacySettings::TermsAccepted());
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "0");
}

TEST_F(PlayerPrivacySettingsTest, EveryReadGoesToTheStoreAndAnyNonZeroIntegerIsTrue)
{
    // These writes go past the setters. 7, -1 and 2 must all read as true, so the test is for
    // non-zero, not for 1 or for a positive number.
    PlayerPrefs::SetInt("AGE_COLLECTED_TAG", 7);
    PlayerPrefs::SetInt("TERMS_TAG", -1);
    PlayerPrefs::SetInt("PREFS_ADS_FOR_CHILDREN_TAG", 2);
    PlayerPrefs::SetInt("AGE_TAG", 42);
    EXPECT_TRUE(PlayerPrivacySettings::IsAgeCollected());
    EXPECT_TRUE(PlayerPrivacySettings::TermsAccepted());
    EXPECT_TRUE(PlayerPrivacySettings::AdsForChildrenSetting());
    EXPECT_EQ(PlayerPrivacySettings::Age(), 42);
}

TEST_F(PlayerPrivacySettingsTest, ClearingTheStoreBringsBackTheDefaults)
{
    PlayerPrivacySettings::SetAge(10);
    PlayerPrivacySettings::SetIsAgeCollected(true);
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    PlayerPrivacySettings::SetAdsForChildrenSetting(true);
    PlayerPrivacySettings::SetAdsForBelowAgeOfConsentSetting("true");
    // The getters must show the defaults straight after the clearing, so no value may be held
    // outside the store.
    PlayerPrefs::DeleteAll();
    ExpectDefaults();
}

} // namespace
