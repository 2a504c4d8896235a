/*
 * Maps each privacy decision to its own key in PlayerPrefs and holds no state itself. Yes-or-no
 * decisions go through two helpers that store them as 1 or 0, while two of the ad settings are
 * kept as text.
 */
#include "game/persistence/PlayerPrivacySettings.h"

#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace
{
// Any non-zero integer reads as true.
bool GetFlag(const char* key)
{
    // The default of 0 makes a decision that was never stored read as false.
    return PlayerPrefs::GetInt(key, 0) != 0;
}
void SetFlag(const char* key, bool value)
{
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}
} // namespace

int PlayerPrivacySettings::Age()
{
    // The -1 for an absent age is below both 13 and 16, so a plain comparison with the consent
    // limits counts such a player as under age.
    return PlayerPrefs::GetInt(AGE_TAG, -1);
}
// Leaves the age-collected flag alone; it has its own key and setter.
void PlayerPrivacySettings::SetAge(int age)
{
    PlayerPrefs::SetInt(AGE_TAG, age);
}

bool PlayerPrivacySettings::IsAgeCollected()
{
    return GetFlag(AGE_COLLECTED_TAG);
}
void PlayerPrivacySettings::SetIsAgeCollected(bool collected)
{
    SetFlag(AGE_COLLECTED_TAG, collected);
}

bool PlayerPrivacySettings::TermsAccepted()
{
    return GetFlag(TERMS_TAG);
}
void PlayerPrivacySettings::SetTermsAccepted(bool accepted)
{
    SetFlag(TERMS_TAG, accepted);
}

std::string PlayerPrivacySettings::NonPersonalizedAdsSetting()
{
    return PlayerPrefs::GetString(NON_PERSONALIZED_ADS_TAG, "0");
}
void PlayerPrivacySettings::SetNonPersonalizedAdsSetting(const std::string& value)
{
    PlayerPrefs::SetString(NON_PERSONALIZED_ADS_TAG, value);
}

bool PlayerPrivacySettings::AdsForChildrenSetting()
{
    return GetFlag(ADS_FOR_CHILDREN_TAG);
}
void PlayerPrivacySettings::SetAdsForChildrenSetting(bool forChildren)
{
    SetFlag(ADS_FOR_CHILDREN_TAG, forChildren);
}

std::string PlayerPrivacySettings::AdsForBelowAgeOfConsentSetting()
{
    return PlayerPrefs::GetString(AGE_OF_CONSENT_TAG, "");
}
void PlayerPrivacySettings::SetAdsForBelowAgeOfConsentSetting(const std::string& value)
{
    PlayerPrefs::SetString(AGE_OF_CONSENT_TAG, value);
}
