/*
 * Makes three SDK calls, the network's start first, and skips them on later calls until Reset.
 */
#include "game/ads/MediationConsentUtils.h"

#include "game/platform/AdsSdk.h"

void MediationConsentUtils::Initialize(AdsSdk& sdk)
{
    if (s_IsInitialized)
    {
        return;
    }
    sdk.InitializeConsentNetwork();
    sdk.SetConsentNetworkUserConsent(false);
    sdk.SetConsentNetworkAgeRestrictedUser(true);
    s_IsInitialized = true;
}
