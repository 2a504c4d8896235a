#pragma once
// The remote-configuration service, ours. A fetch POSTs
// {"userId", "environmentId", "userAttributes", "appAttributes"} as JSON to the setting "remoteConfigUrl" and
// expects a JSON object whose members are configuration keys with string values. Without an address nothing
// is fetched and the handler never runs: the custom user id goes nowhere else. A bad answer (an error status,
// no answer within "remoteConfigTimeoutSeconds", not a JSON object, a value that is not a string) logs one
// line and completes as failed, keeping the configuration it had.
#include "engine/assets/Json.h"
#include "engine/platform/WebRequest.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct RemoteConfigResponse
{
    static constexpr const char* k_Success = "success";
    static constexpr const char* k_Failed = "failed";
    static constexpr const char* k_Remote = "remote";
    static constexpr const char* k_Default = "default";

    std::string requestStatus = k_Failed;
    std::string origin = k_Default;
};

class LocalRemoteConfigService
{
public:
    using Handler = std::function<void(const RemoteConfigResponse&)>;
    static constexpr float k_DefaultTimeoutSeconds = 10.0f;

    LocalRemoteConfigService() = default;
    ~LocalRemoteConfigService();
    LocalRemoteConfigService(const LocalRemoteConfigService&) = delete;
    LocalRemoteConfigService& operator=(const LocalRemoteConfigService&) = delete;

    static std::string address();

    void SetFetchCompletedHandler(Handler handler) { m_Handler = std::move(handler); }
    void SetCustomUserId(std::string id) { m_UserId = std::move(id); }
    void SetEnvironmentId(std::string id) { m_EnvironmentId = std::move(id); }
    // Answers whether a fetch was started.
    bool FetchConfigs(const engine::Json& userAttributes, const engine::Json& appAttributes);
    bool isFetching() const { return m_Request != nullptr; }

    // The current configuration's value for the key, or the default when it has none.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return m_Config.contains(key); }

private:
    void OnAnswer(const engine::WebRequest& request);
    void Complete(const char* status, const char* origin);

    Handler m_Handler;
    std::string m_UserId;
    std::string m_EnvironmentId;
    std::map<std::string, std::string> m_Config;
    std::shared_ptr<engine::WebRequest> m_Request;
};
