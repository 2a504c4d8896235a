#pragma once
// Eleven experiment slots whose variants come from the remote-configuration service. Once per process, when
// it starts, it hands the service the installation's custom user id and the environment id, counts the launch
// and fetches; a fresh answer from the server sets every slot (empty for a key the server lacks) and reports
// each to analytics. Until then, or when the fetch fails, every slot reads "off".
#include "game/persistence/Singleton.h"
#include "game/platform/LocalRemoteConfigService.h"

#include <array>
#include <string>

struct EXPERIMENT
{
    static constexpr const char* VARIANT_OFF = "off";
    static constexpr const char* VARIANT_CONTROL = "control";
    static constexpr const char* VARIANT_1 = "variant_1";
    static constexpr const char* VARIANT_PREFIX = "variantExperiment";

    std::string experimentName;
    std::string experimentVariant;
};

class RemoteConfigManager : public Singleton<RemoteConfigManager>
{
public:
    static constexpr int NUMBER_OF_EXPERIMENTS = 11;
    static constexpr const char* CUSTOM_USER_ID_TAG = "CUSTOM_USER_ID_TAG";
    static constexpr const char* PROGRESSIVE_APP_LAUNCH_NUMBER_TAG = "PROGRESSIVE_APP_LAUNCH_NUMBER_TAG";

    static int ProgressiveAppLaunchNumber();
    static void SetProgressiveAppLaunchNumber(int launches);
    // "variantExperiment" followed by the number with three digits.
    static std::string ExperimentName(int experimentNumber);

    // The slot's variant, or "off" for a number outside 1 to 11.
    std::string GetExperimentVariantByNumber(int experimentNumber) const;
    const std::array<EXPERIMENT, NUMBER_OF_EXPERIMENTS>& experiments() const { return m_Experiments; }
    // The installation's custom user id, made on its first launch.
    static std::string CustomUserId();

    void ApplyRemoteSettings(const RemoteConfigResponse& response);

protected:
    void Start() override;

private:
    static std::string NewCustomUserId();

    std::array<EXPERIMENT, NUMBER_OF_EXPERIMENTS> m_Experiments;
    LocalRemoteConfigService m_Service;
};
