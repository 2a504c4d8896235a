#pragma once
// The player's privacy decisions, kept in the preferences store outside the save file. Every read goes to the
// store (no cache); every write is stored at once. An absent key reads as the default named per property.
#include <string>

class PlayerPrivacySettings
{
public:
    // Below this age the player is below the age of digital consent.
    static constexpr int AgeOfConsentGDPR = 16;
    // Below this age the player is a child for advertising purposes.
    static constexpr int AgeOfConsentCOPPA = 13;

    static constexpr const char* AGE_TAG = "AGE_TAG";
    static constexpr const char* AGE_COLLECTED_TAG = "AGE_COLLECTED_TAG";
    static constexpr const char* TERMS_TAG = "TERMS_TAG";
    // Holds the non-personalised flag: "1" means non-personalised ads.
    static constexpr const char* NON_PERSONALIZED_ADS_TAG = "PREFS_PERSONALIZED_ADS_TAG";
    static constexpr const char* ADS_FOR_CHILDREN_TAG = "PREFS_ADS_FOR_CHILDREN_TAG";
    static constexpr const char* AGE_OF_CONSENT_TAG = "PREFS_AGE_OF_CONSENT_TAG";

    // -1 when absent.
    static int Age();
    static void SetAge(int age);
    static bool IsAgeCollected();
    static void SetIsAgeCollected(bool collected);
    static bool TermsAccepted();
    static void SetTermsAccepted(bool accepted);
    // "1" (non-personalised ads) or "0" (personalised ads allowed); "0" when absent.
    static std::string NonPersonalizedAdsSetting();
    static void SetNonPersonalizedAdsSetting(const std::string& value);
    static bool AdsForChildrenSetting();
    static void SetAdsForChildrenSetting(bool forChildren);
    // "true" when set; empty when absent.
    static std::string AdsForBelowAgeOfConsentSetting();
    static void SetAdsForBelowAgeOfConsentSetting(const std::string& value);
};
