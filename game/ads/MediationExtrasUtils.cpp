/*
 * Obtains the extras from the SDK once and keeps them in a static, which Reset empties so the next
 * Initialize creates them anew.
 */
#include "game/ads/MediationExtrasUtils.h"

#include "game/platform/AdsSdk.h"

void MediationExtrasUtils::Initialize(AdsSdk& sdk)
{
    if (s_IsInitialized)
    {
        return;
    }
    sdk.SetPrivacyLawConsentRequired(false);
    s_Extras = sdk.CreatePopupNetworkExtras(false, false);
    s_IsInitialized = true;
}

void MediationExtrasUtils::Reset()
{
    s_IsInitialized = false;
    s_Extras.reset();
}
