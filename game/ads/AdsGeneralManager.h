#pragma once
// Starts the ads SDK once per process, always as a service directed at children below the age of consent,
// and builds the request every ad load carries. When the SDK reports it is ready, the rewarded manager is
// prepared and, one second later, its pool started. With showAds off nothing is ever started.
// The SDK is the local house-ad SDK unless one is installed before the first Initialize.
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"
#include "game/platform/AdRequest.h"
#include "game/platform/AdsSdk.h"

#include <memory>
#include <string>
#include <vector>

class AdsGeneralManager : public Singleton<AdsGeneralManager>
{
public:
    static constexpr float k_PoolStartDelay = 1.0f;

    // Read from the settings "showAds" and "adsTestDeviceIds" when the manager is created.
    bool showAds = false;
    std::vector<std::string> developerDeviceCollection;

    void Initialize();
    bool IsInitialized() const { return m_Initialized; }
    // A new request: "npa" with the stored non-personalised-ads setting as it is now, and the first
    // mediation network's extras.
    AdRequest CreateAdRequest() const;

    AdsSdk& sdk();
    void SetSdk(std::shared_ptr<AdsSdk> sdk) { m_Sdk = std::move(sdk); }

protected:
    void OnSingletonAwake() override;

private:
    void OnAdsInitialization(const std::string& status);
    engine::Routine StartPoolWhenReady();

    std::shared_ptr<AdsSdk> m_Sdk;
    bool m_Started = false;
    bool m_Initialized = false;
};
