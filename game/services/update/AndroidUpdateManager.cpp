/*
 * Runs the update flow as a chain of coroutines. Start creates the service and begins the check,
 * the answer's staleness picks the kind of update, and a flexible one gets a second routine that
 * waits for its download. The steps share m_CurrentUpdateStatus, which records the choice, and
 * m_IsUpdateTriggerReady, which TriggerUpdate requires before it touches the service. RunUpdateCO
 * then follows the triggered update to its end.
 */
#include "game/services/update/AndroidUpdateManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/services/update/UpdatePrompt.h"

std::string AndroidUpdateManager::StatusName(UpdateStatus status)
{
    switch (status)
    {
    case UpdateStatus::NotChecking:
        return "NotChecking";
    case UpdateStatus::Checking:
        return "Checking";
    case UpdateStatus::Available_Flexible:
        return "Available_Flexible";
    case UpdateStatus::Available_Immediate:
        return "Available_Immediate";
    case UpdateStatus::NotAvailable:
        return "NotAvailable";
    }
    // Each named status returns above, so only a value cast from outside the enumeration gets
    // here.
    engine::Log::Error("AndroidUpdateManager switch defaulted");
    return "";
}

void AndroidUpdateManager::Start()
{
    // In the editor no service is made and no check runs. The status stays NotChecking and the
    // ready flag false, so TriggerUpdate returns before it would use the null service.
    if (engine::Application::isEditor)
    {
        return;
    }
    m_AppUpdateManager = std::make_unique<LocalUpdateService>(&UpdatePrompt::Open);
    StartCoroutine(CheckForUpdateCO());
}

void AndroidUpdateManager::SetStatus(UpdateStatus status)
{
    m_CurrentUpdateStatus = status;
    engine::Log::Error("Update Status switched to => " + StatusName(status));
}

engine::Routine AndroidUpdateManager::CheckForUpdateCO()
{
    while (true)
    {
        SetStatus(UpdateStatus::Checking);
        const std::shared_ptr<AppUpdateInfoRequest> request = m_AppUpdateManager->GetAppUpdateInfo();
        // The condition holds its own shared pointer, so the request lives as long as something
        // waits for it.
        const engine::WaitUntil answered{[request] { return request->isDone; }};
        co_await answered;
        if (request->info)
        {
            // Stored before the analysis because an immediate update is started later, in
            // TriggerUpdate, which dereferences this copy. The ready flag must not be set while it
            // is empty.
            m_AppUpdateInfo = request->info;
            AnalyseUpdate(*request->info);
            co_return;
        }
        engine::Log::Error("Checking for Updated failed for this reason => " + request->error);
        // Only a check without info comes here and loops; any info, even one saying that no update
        // exists, ends the routine above.
        co_await engine::WaitForSecondsRealtime{updateCheckFrequency};
    }
}

void AndroidUpdateManager::AnalyseUpdate(const AppUpdateInfo& info)
{
    switch (info.updateAvailability)
    {
    case UpdateAvailability::Unknown:
        engine::Log::Warning("Update Status is Unknown\n \n");
        m_CurrentUpdateStatus = UpdateStatus::NotAvailable;
        break;
    case UpdateAvailability::UpdateNotAvailable:
        m_CurrentUpdateStatus = UpdateStatus::NotAvailable;
        break;
    case UpdateAvailability::UpdateAvailable:
        if (!info.clientVersionStalenessDays)
        {
            engine::Log::Error("Staleness Days are null\n \n");
            PrepareFlexible(info);
        }
        else if (const int days = *info.clientVersionStalenessDays;
                 flexibleUpdateThreshold <= days && days < immediateUpdateThreshold && info.flexibleAllowed)
        {
            PrepareFlexible(info);
        }
        else if (days >= immediateUpdateThreshold && info.immediateAllowed)
        {
            m_AppUpdateOptions = AppUpdateType::Immediate;
            m_CurrentUpdateStatus = UpdateStatus::Available_Immediate;
            // Nothing is downloaded ahead for an immediate update, so it can be triggered at once;
            // a flexible one gets this flag from DownloadFlexibleCO.
            m_IsUpdateTriggerReady = true;
        }
        else
        {
            m_CurrentUpdateStatus = UpdateStatus::NotAvailable;
        }
        break;
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress:
        break;
    }
    // The branches write the field directly; passing it through SetStatus here logs the outcome
    // once for all of them.
    SetStatus(m_CurrentUpdateStatus);
}

void AndroidUpdateManager::PrepareFlexible(const AppUpdateInfo& info)
{
    m_AppUpdateOptions = AppUpdateType::Flexible;
    // The request must be stored before the routine starts, since DownloadFlexibleCO takes its
    // copy from m_UpdateRequest.
    m_UpdateRequest = m_AppUpdateManager->StartUpdate(info, AppUpdateType::Flexible);
    m_CurrentUpdateStatus = UpdateStatus::Available_Flexible;
    StartCoroutine(DownloadFlexibleCO());
}

engine::Routine AndroidUpdateManager::DownloadFlexibleCO()
{
    // A local copy keeps this routine on the download it began with, even after RunUpdateCO puts
    // another request into the member.
    const std::shared_ptr<AppUpdateRequest> request = m_UpdateRequest;
    const engine::WaitUntil started{[request] { return request->isDone; }};
    co_await started;
    // A failed or cancelled start leaves the ready flag false, so TriggerUpdate keeps refusing
    // although the status still reads Available_Flexible.
    if (request->status == AppUpdateStatus::Failed || request->status == AppUpdateStatus::Canceled)
    {
        co_return;
    }
    const engine::WaitUntil downloaded{[request] { return request->status == AppUpdateStatus::Downloaded; }};
    co_await downloaded;
    engine::Log::Error("Update Downloaded");
    m_IsUpdateTriggerReady = true;
}

void AndroidUpdateManager::TriggerUpdate()
{
    if (!m_IsUpdateTriggerReady)
    {
        engine::Log::Error("Trigger Update Request but it is not ready => " +
                           StatusName(m_CurrentUpdateStatus));
        return;
    }
    if (m_CurrentUpdateStatus == UpdateStatus::Available_Immediate)
    {
        // The immediate update begins only here, whereas the flexible one below is already
        // downloaded and only needs completing.
        StartCoroutine(RunUpdateCO(m_AppUpdateManager->StartUpdate(*m_AppUpdateInfo, m_AppUpdateOptions)));
    }
    else if (m_CurrentUpdateStatus == UpdateStatus::Available_Flexible)
    {
        StartCoroutine(RunUpdateCO(m_AppUpdateManager->CompleteUpdate()));
    }
}

// Reaching the end of the wait means the update did not restart the game.
engine::Routine AndroidUpdateManager::RunUpdateCO(std::shared_ptr<AppUpdateRequest> request)
{
    m_UpdateRequest = request;
    const engine::WaitUntil ended{[request] { return request->isDone; }};
    co_await ended;
    engine::Log::Error("Update Failed => " + request->error);
}
