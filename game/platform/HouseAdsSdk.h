#pragma once
// The local ads SDK: house ads only. An ad is a full-screen card inside the game that shows one of the game's
// own cars or zones with a countdown and a close button; the reward is earned when the countdown ends. Loads
// complete after a short delay; the settings can make loads and shows fail at a given rate. Nothing goes over
// the network and nothing is tracked: the consent options are kept only to be read back.
#include "engine/core/Routine.h"
#include "game/platform/AdsSdk.h"
#include "game/platform/HouseAdSettings.h"
#include "game/platform/HouseAdSubject.h"

#include <cstdint>
#include <memory>
#include <random>

class HouseAdsSdk : public AdsSdk, public std::enable_shared_from_this<HouseAdsSdk>
{
public:
    static constexpr const char* k_AdapterClassName = "HouseAdAdapter";

    HouseAdsSdk(HouseAdSettings settings, uint32_t seed);
    static std::shared_ptr<HouseAdsSdk> FromSettings();

    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    // Kept only: the card is part of the game's own frame, so the game is not paused behind it.
    void SetPauseAppWhileFullScreenAd(bool pause) override { m_PauseAppWhileFullScreenAd = pause; }
    // Completes on the next frame.
    void Initialize(std::function<void(const std::string&)> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    // House ads come from the game's own content.
    bool loadsOverNetwork() const override { return false; }
    void SetPrivacyLawConsentRequired(bool required) override { m_PrivacyLawConsentRequired = required; }
    MediationExtras CreatePopupNetworkExtras(bool prePopupEnabled, bool postPopupEnabled) override;
    void InitializeConsentNetwork() override { m_ConsentNetworkInitialized = true; }
    void SetConsentNetworkUserConsent(bool consented) override { m_UserConsent = consented; }
    void SetConsentNetworkAgeRestrictedUser(bool ageRestricted) override
    {
        m_AgeRestrictedUser = ageRestricted;
    }

    bool isInitialized() const { return m_Initialized; }
    const AdRequestConfiguration& requestConfiguration() const { return m_Configuration; }
    bool pauseAppWhileFullScreenAd() const { return m_PauseAppWhileFullScreenAd; }
    bool privacyLawConsentRequired() const { return m_PrivacyLawConsentRequired; }
    bool consentNetworkInitialized() const { return m_ConsentNetworkInitialized; }
    bool userConsent() const { return m_UserConsent; }
    bool ageRestrictedUser() const { return m_AgeRestrictedUser; }

    const HouseAdSettings& settings() const { return m_Settings; }
    // One draw: true with the given probability.
    bool Fails(float rate);
    // The next car or zone to show, in turn through the catalogues.
    HouseAdSubject NextSubject();

private:
    static engine::Routine CompleteInitialization(std::weak_ptr<HouseAdsSdk> sdk,
                                                  std::function<void(const std::string&)> onComplete);

    HouseAdSettings m_Settings;
    std::minstd_rand m_Random;
    size_t m_NextSubject = 0;
    AdRequestConfiguration m_Configuration;
    bool m_PauseAppWhileFullScreenAd = false;
    bool m_PrivacyLawConsentRequired = true;
    bool m_ConsentNetworkInitialized = false;
    bool m_UserConsent = false;
    bool m_AgeRestrictedUser = false;
    bool m_Initialized = false;
};
