/*
 * Posts the player's attributes to the configured address and turns the answer into a flat map of
 * strings that GetString reads. FetchConfigs holds the running request in m_Request, OnAnswer
 * releases it and either swaps in the new map or keeps the old one, and Complete reports the
 * outcome to the handler. The handler should be set before the fetch, since an outcome without one
 * is not reported later.
 */
#include "game/platform/LocalRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <optional>

namespace
{
// The configuration in the answer, or nothing (with the reason) when it is not an object of strings.
std::optional<std::map<std::string, std::string>> ReadConfiguration(const std::string& text,
                                                                    std::string& reason)
{
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into a reason.
    const engine::Json document = engine::Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        reason = "the answer is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> config;
    for (const auto& [key, value] : document.items())
    {
        // One bad value rejects the whole answer: {"a": "1", "b": 2} yields nothing, not a map
        // holding only "a".
        if (!value.is_string())
        {
            reason = "the value of \"" + key + "\" is not a string";
            return std::nullopt;
        }
        config[key] = value.get<std::string>();
    }
    return config;
}
} // namespace

LocalRemoteConfigService::~LocalRemoteConfigService()
{
    // The completion callback holds a plain pointer to this service, so a request still running
    // must not outlive it.
    if (m_Request)
    {
        m_Request->Abort();
    }
}

std::string LocalRemoteConfigService::address()
{
    return engine::Settings::GetString("remoteConfigUrl", "");
}

bool LocalRemoteConfigService::FetchConfigs(const engine::Json& userAttributes,
                                            const engine::Json& appAttributes)
{
    const std::string url = address();
    // One fetch runs at a time; a call made during another returns false, and its attributes are
    // not sent.
    if (url.empty() || m_Request)
    {
        return false;
    }
    const engine::Json body = {{"userId", m_UserId},
                               {"environmentId", m_EnvironmentId},
                               {"userAttributes", userAttributes},
                               {"appAttributes", appAttributes}};
    const float timeout = engine::Settings::GetFloat("remoteConfigTimeoutSeconds", k_DefaultTimeoutSeconds);
    m_Request = engine::WebRequest::Post(url, body.dump(), "application/json", timeout,
                                         [this](const engine::WebRequest& done) { OnAnswer(done); });
    return true;
}

std::string LocalRemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto found = m_Config.find(key);
    return found != m_Config.end() ? found->second : defaultValue;
}

void LocalRemoteConfigService::OnAnswer(const engine::WebRequest& request)
{
    // Released before the handler runs, so isFetching() is already false there and the handler may
    // start the next fetch.
    m_Request.reset();
    std::string reason = request.error();
    std::optional<std::map<std::string, std::string>> config;
    if (request.result() == engine::WebRequestResult::Success)
    {
        config = ReadConfiguration(request.text(), reason);
    }
    if (!config)
    {
        engine::Log::Warning("Remote configuration not applied: " + reason);
        Complete(RemoteConfigResponse::k_Failed, RemoteConfigResponse::k_Default);
        return;
    }
    // The new map replaces the old one and is not merged, so a key missing from this answer falls
    // back to the caller's default.
    m_Config = std::move(*config);
    Complete(RemoteConfigResponse::k_Success, RemoteConfigResponse::k_Remote);
}

void LocalRemoteConfigService::Complete(const char* status, const char* origin)
{
    if (m_Handler)
    {
        m_Handler(RemoteConfigResponse{status, origin});
    }
}
