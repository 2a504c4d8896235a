#pragma once
// The store's in-app update service, ours. The update information comes from the feed named by the setting
// "updateFeedUrl", a JSON object {"latestVersion": "1.4.0", "daysSinceRelease": 5}: an update is available
// when the latest version is newer than the installed one, and the days since its release are how stale the
// installed version is (absent: unknown). Without an address no request is made and no update is available.
// The desktop installs nothing in the background: a flexible update counts as downloaded at once, and both
// installing it and the immediate flow show the update prompt, which ends the request when it closes.
#include "engine/platform/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class UpdateAvailability
{
    Unknown,
    UpdateNotAvailable,
    UpdateAvailable,
    DeveloperTriggeredUpdateInProgress,
};

enum class AppUpdateType
{
    Flexible,
    Immediate,
};

enum class AppUpdateStatus
{
    Pending,
    Downloading,
    Downloaded,
    Installing,
    Failed,
    Canceled,
};

struct AppUpdateInfo
{
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    std::optional<int> clientVersionStalenessDays;
    bool flexibleAllowed = false;
    bool immediateAllowed = false;
    std::string availableVersion;
};

// Filled in when the service answers; read once isDone.
struct AppUpdateInfoRequest
{
    bool isDone = false;
    std::optional<AppUpdateInfo> info;
    std::string error;
};

struct AppUpdateRequest
{
    bool isDone = false;
    AppUpdateStatus status = AppUpdateStatus::Pending;
    std::string error;
};

class LocalUpdateService
{
public:
    static constexpr float k_FeedTimeout = 10.0f;

    // Shows the update prompt; the callback runs when it closes.
    using PromptOpener = std::function<void(AppUpdateType type, std::function<void()> onClosed)>;

    explicit LocalUpdateService(PromptOpener openPrompt) : m_OpenPrompt(std::move(openPrompt)) {}
    ~LocalUpdateService();
    LocalUpdateService(const LocalUpdateService&) = delete;
    LocalUpdateService& operator=(const LocalUpdateService&) = delete;

    static std::string feedAddress();
    // Whether `candidate` ("1.10.2") is a later version than `installed`, comparing the dotted numbers.
    static bool IsNewerVersion(const std::string& candidate, const std::string& installed);

    std::shared_ptr<AppUpdateInfoRequest> GetAppUpdateInfo();
    std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateType type);
    std::shared_ptr<AppUpdateRequest> CompleteUpdate();

private:
    static void ReadFeed(const engine::WebRequest& answer, AppUpdateInfoRequest& into);
    std::shared_ptr<AppUpdateRequest> RunPrompt(AppUpdateType type);

    PromptOpener m_OpenPrompt;
    std::shared_ptr<engine::WebRequest> m_FeedRequest;
};
