/*
 * Keeps a fixed table of experiment slots and fills it from a remote fetch. Start names the slots,
 * gives the service its ids and starts the fetch; the service's answer comes back through
 * ApplyRemoteSettings, which overwrites the variants that GetExperimentVariantByNumber reads. The
 * user id and the launch count live in PlayerPrefs, so they carry over from one process to the
 * next.
 */
#include "game/services/remoteconfig/RemoteConfigManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "game/services/analytics/AnalyticsController.h"

#include <cstdio>
#include <random>

int RemoteConfigManager::ProgressiveAppLaunchNumber()
{
    return engine::PlayerPrefs::GetInt(PROGRESSIVE_APP_LAUNCH_NUMBER_TAG, 0);
}

void RemoteConfigManager::SetProgressiveAppLaunchNumber(int launches)
{
    engine::PlayerPrefs::SetInt(PROGRESSIVE_APP_LAUNCH_NUMBER_TAG, launches);
}

std::string RemoteConfigManager::ExperimentName(int experimentNumber)
{
    char digits[16];
    // The width of three pads but does not cut: 7 gives "variantExperiment007" and 1234 gives
    // "variantExperiment1234". Sixteen characters hold any 32-bit int with its sign and
    // terminator.
    std::snprintf(digits, sizeof(digits), "%03d", experimentNumber);
    return EXPERIMENT::VARIANT_PREFIX + std::string(digits);
}

std::string RemoteConfigManager::GetExperimentVariantByNumber(int experimentNumber) const
{
    const std::string name = ExperimentName(experimentNumber);
    // The search goes by name, not by index, so a number without a slot simply finds no match.
    // Before Start has named the slots, every number gives VARIANT_OFF.
    for (const EXPERIMENT& experiment : m_Experiments)
    {
        if (experiment.experimentName == name)
        {
            return experiment.experimentVariant;
        }
    }
    return EXPERIMENT::VARIANT_OFF;
}

// Thirteen random decimal digits: the same shape as the ids earlier installations stored, but it tells
// nothing about the device, the account or when the game was installed.
std::string RemoteConfigManager::NewCustomUserId()
{
    std::random_device device;
    // Two 32-bit draws make one 64-bit seed. The cast must come before the shift, because shifting
    // a 32-bit value by 32 is undefined.
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    std::uniform_int_distribution<int64_t> digits(1'000'000'000'000, 9'999'999'999'999);
    return std::to_string(digits(generator));
}

std::string RemoteConfigManager::CustomUserId()
{
    // The id is made only while none is stored; later calls read the stored one, so the service
    // sees the same user at each launch.
    if (engine::PlayerPrefs::GetString(CUSTOM_USER_ID_TAG, "").empty())
    {
        engine::PlayerPrefs::SetString(CUSTOM_USER_ID_TAG, NewCustomUserId());
    }
    return engine::PlayerPrefs::GetString(CUSTOM_USER_ID_TAG, "");
}

void RemoteConfigManager::Start()
{
    for (int i = 0; i < NUMBER_OF_EXPERIMENTS; ++i)
    {
        // Slots count from 0 and experiments from 1, so slot 0 is "variantExperiment001" and slot
        // 10 is "variantExperiment011".
        m_Experiments[static_cast<size_t>(i)] = EXPERIMENT{ExperimentName(i + 1), EXPERIMENT::VARIANT_OFF};
    }
    m_Service.SetCustomUserId(CustomUserId());
    m_Service.SetEnvironmentId(engine::Settings::GetString("remoteConfigEnvironmentId", ""));
    SetProgressiveAppLaunchNumber(ProgressiveAppLaunchNumber() + 1);
    // The handler is set before the fetch begins, so an answer cannot arrive with nobody to take
    // it.
    m_Service.SetFetchCompletedHandler([this](const RemoteConfigResponse& response)
                                       { ApplyRemoteSettings(response); });
    m_Service.FetchConfigs(engine::Json::object(), engine::Json::object());
}

void RemoteConfigManager::ApplyRemoteSettings(const RemoteConfigResponse& response)
{
    // Both conditions must hold: a successful answer whose origin is not the server is ignored
    // too, and the slots keep the variants they had.
    if (response.requestStatus != RemoteConfigResponse::k_Success ||
        response.origin != RemoteConfigResponse::k_Remote)
    {
        return;
    }
    for (EXPERIMENT& experiment : m_Experiments)
    {
        experiment.experimentVariant = m_Service.GetString(experiment.experimentName, "");
        AnalyticsController::SendCustomEvent(
            ANALYTICS_EVENT::ZUM_EXPERIMENT,
            {{AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_EXPERIMENT_NAME),
              experiment.experimentName},
             {AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY::ZUM_EXPERIMENT_VARIANT),
              experiment.experimentVariant}});
    }
}
