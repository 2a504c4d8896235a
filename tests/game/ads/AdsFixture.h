#pragma once
// The two ads managers over a fake SDK the test drives, with the network reported as up.
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"
#include "game/ads/AdsGeneralManager.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/ads/MediationConsentUtils.h"
#include "game/ads/MediationExtrasUtils.h"
#include "game/services/connectivity/ConnectionStatusManager.h"

#include "game/ads/FakeAdsSdk.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <memory>

class AdsFixture : public testing_support::EngineTest
{
protected:
    static constexpr float k_Frame = 0.1f;

    void SetUp() override
    {
        EngineTest::SetUp();
        MediationExtrasUtils::Reset();
        MediationConsentUtils::Reset();
        // The connection monitor asks a test address that answers as the test says.
        engine::Application::SetInternetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        WriteUserSettings(R"({"connectionStatusUrl": "http://127.0.0.1:9/status"})");
        engine::WebRequest::SetResponder(
            [this](const std::string&) -> std::optional<engine::WebRequest::Response>
            {
                return m_Online ? engine::WebRequest::Response{204, "", ""}
                                : engine::WebRequest::Response{0, "", "offline"};
            });
        ConnectionStatusManager::StartMonitor();
        m_Sdk = std::make_shared<FakeAdsSdk>();
        m_General = AdsGeneralManager::Instance();
        m_General->SetSdk(m_Sdk);
        m_General->showAds = true;
        m_Rewarded = AdsRewardedManager::Instance();
    }

    void TearDown() override
    {
        engine::Application::SetInternetReachabilityOverride(std::nullopt);
        std::filesystem::remove(engine::Settings::userFilePath());
        engine::Settings::Reload();
        EngineTest::TearDown();
    }

    // Whether the test address answers; the monitor looks again a few seconds after a failed check.
    void SetConnected(bool online) { m_Online = online; }

    static void WriteUserSettings(const std::string& json)
    {
        std::filesystem::create_directories(engine::Application::configPath());
        std::ofstream(engine::Settings::userFilePath()) << json;
        engine::Settings::Reload();
    }

    // Seconds in frames of 0.1 s.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    // Initialises, completes the SDK's start-up and waits for the pool to start its first load.
    void StartPool()
    {
        m_General->Initialize();
        Step();
        m_Sdk->CompleteInitialization();
        Run(AdsGeneralManager::k_PoolStartDelay + 0.2f);
    }

    // Answers loads with successes until the pool holds `count` ads.
    void FillPool(int count)
    {
        while (m_Rewarded->PoolSize(RewardedType::Type1) < count)
        {
            ASSERT_EQ(m_Sdk->Pending(), 1);
            m_Sdk->Succeed(m_Sdk->latest());
            Run(0.2f);
        }
    }

    bool m_Online = true;
    std::shared_ptr<FakeAdsSdk> m_Sdk;
    AdsGeneralManager* m_General = nullptr;
    AdsRewardedManager* m_Rewarded = nullptr;
};
