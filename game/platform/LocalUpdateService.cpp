/*
 * Compares the installed version with the one a feed names, then plays out the update through a
 * prompt supplied by the owner. Each call returns a shared request object that the caller polls
 * until isDone; the callbacks hold the same object and fill it in later. GetAppUpdateInfo comes
 * first, because StartUpdate decides from the information it produced.
 */
#include "game/platform/LocalUpdateService.h"

#include "engine/assets/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

#include <sstream>
#include <vector>

namespace
{
std::vector<long> VersionNumbers(const std::string& version)
{
    std::vector<long> numbers;
    std::istringstream parts(version);
    std::string part;
    while (std::getline(parts, part, '.'))
    {
        // A part without leading digits counts as 0 and anything after the digits is ignored, so
        // "1.4.2b" reads as 1, 4, 2.
        numbers.push_back(std::strtol(part.c_str(), nullptr, 10));
    }
    return numbers;
}
} // namespace

LocalUpdateService::~LocalUpdateService()
{
    // The feed callback uses this object through a plain pointer, so a running request is stopped
    // here.
    if (m_FeedRequest)
    {
        m_FeedRequest->Abort();
    }
}

std::string LocalUpdateService::feedAddress()
{
    return engine::Settings::GetString("updateFeedUrl", "");
}

bool LocalUpdateService::IsNewerVersion(const std::string& candidate, const std::string& installed)
{
    std::vector<long> a = VersionNumbers(candidate);
    std::vector<long> b = VersionNumbers(installed);
    // The shorter version is padded with zeros, so "1.4" and "1.4.0" compare as equal and neither
    // is newer.
    a.resize(std::max(a.size(), b.size()), 0);
    b.resize(a.size(), 0);
    // Vectors compare from the first number on, as numbers and not text: {1, 10, 2} is later than
    // {1, 9, 9} because 10 > 9.
    return a > b;
}

std::shared_ptr<AppUpdateInfoRequest> LocalUpdateService::GetAppUpdateInfo()
{
    auto request = std::make_shared<AppUpdateInfoRequest>();
    const std::string url = feedAddress();
    if (url.empty())
    {
        request->info = AppUpdateInfo{UpdateAvailability::UpdateNotAvailable, std::nullopt, false, false, ""};
        request->isDone = true;
        return request;
    }
    m_FeedRequest = engine::WebRequest::Get(url, k_FeedTimeout,
                                            [this, request](const engine::WebRequest& answer)
                                            {
                                                m_FeedRequest.reset();
                                                ReadFeed(answer, *request);
                                                // Set last, once the information or the error is in
                                                // place, because callers read the request as soon as
                                                // it is done.
                                                request->isDone = true;
                                            });
    return request;
}

void LocalUpdateService::ReadFeed(const engine::WebRequest& answer, AppUpdateInfoRequest& into)
{
    if (answer.result() != engine::WebRequestResult::Success)
    {
        // On failure info stays empty and only error is filled, so a caller has to check one of
        // them before reading the information.
        into.error = "FeedUnreachable (" + answer.error() + ")";
        return;
    }
    const engine::Json feed = engine::Json::parse(answer.text(), nullptr, false);
    const bool hasDays = feed.is_object() && feed.contains("daysSinceRelease");
    // The order matters: the feed is constant, so a member may be looked up only after contains()
    // has confirmed it. The age is optional, but one that is not an integer spoils the whole feed.
    if (!feed.is_object() || !feed.contains("latestVersion") || !feed["latestVersion"].is_string() ||
        (hasDays && !feed["daysSinceRelease"].is_number_integer()))
    {
        into.error = "FeedMalformed";
        return;
    }
    AppUpdateInfo info;
    info.availableVersion = feed["latestVersion"].get<std::string>();
    const bool newer = IsNewerVersion(info.availableVersion, engine::Application::version());
    info.updateAvailability =
        newer ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    if (hasDays)
    {
        info.clientVersionStalenessDays = feed["daysSinceRelease"].get<int>();
    }
    info.flexibleAllowed = newer;
    info.immediateAllowed = newer;
    into.info = info;
}

std::shared_ptr<AppUpdateRequest> LocalUpdateService::StartUpdate(const AppUpdateInfo& info,
                                                                  AppUpdateType type)
{
    // Refused without opening the prompt; the request comes back already done, so a polling caller
    // does not wait.
    if (info.updateAvailability != UpdateAvailability::UpdateAvailable)
    {
        return std::make_shared<AppUpdateRequest>(
            AppUpdateRequest{true, AppUpdateStatus::Failed, "UpdateUnavailable"});
    }
    if (type == AppUpdateType::Flexible)
    {
        // Nothing is installed yet at this point; the prompt opens only when the caller goes on to
        // CompleteUpdate.
        return std::make_shared<AppUpdateRequest>(AppUpdateRequest{true, AppUpdateStatus::Downloaded, ""});
    }
    return RunPrompt(type);
}

std::shared_ptr<AppUpdateRequest> LocalUpdateService::CompleteUpdate()
{
    return RunPrompt(AppUpdateType::Flexible);
}

// The game is not restarted on the desktop: the request ends when the prompt closes, with the player
// left to install from the download page.
std::shared_ptr<AppUpdateRequest> LocalUpdateService::RunPrompt(AppUpdateType type)
{
    auto request = std::make_shared<AppUpdateRequest>();
    // Set before the prompt opens, so a prompt that closes during the call leaves Canceled as the
    // final status.
    request->status = AppUpdateStatus::Installing;
    m_OpenPrompt(type,
                 [request]
                 {
                     request->status = AppUpdateStatus::Canceled;
                     request->error = "InstallNotRestarted";
                     request->isDone = true;
                 });
    return request;
}
