/*
 * Records the fixed age first, then derives the ads and analytics settings from that same
 * constant. The decision therefore involves no input, and the installation report comes last, once
 * analytics has been switched on.
 */
#include "game/services/PrivacyStartup.h"

#include "game/persistence/PlayerPrivacySettings.h"
#include "game/services/analytics/AnalyticsController.h"

static_assert(PrivacyStartup::k_RecordedAge <= PlayerPrivacySettings::AgeOfConsentCOPPA - 1,
              "the recorded age takes the child path");

void PrivacyStartup::Decide()
{
    RecordAge();
    DecideForChild(k_RecordedAge);
}

void PrivacyStartup::RecordAge()
{
    PlayerPrivacySettings::SetIsAgeCollected(true);
    PlayerPrivacySettings::SetAge(k_RecordedAge);
}

void PrivacyStartup::DecideForChild(int age)
{
    if (age < PlayerPrivacySettings::AgeOfConsentCOPPA)
    {
        PlayerPrivacySettings::SetAdsForChildrenSetting(true);
    }
    if (age < PlayerPrivacySettings::AgeOfConsentGDPR)
    {
        PlayerPrivacySettings::SetAdsForBelowAgeOfConsentSetting("true");
    }
    PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    // Must precede the send: the once-only tag is stored even when a disabled facility drops the
    // event, so the installation would then go unreported on later starts too.
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    AnalyticsController::SendCustomEventOnceForTag(FIRST_INSTALL_TRACKED_TAG, ANALYTICS_EVENT::ZUM_INSTALL);
}
