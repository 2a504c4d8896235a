#pragma once
// Asks the update service once per process whether a newer version exists and, by how many days the
// installed version has been out of date, prepares a flexible update (ready once downloaded) or an immediate
// one (ready at once). The menu hub triggers the prepared update. A failed check is retried every
// updateCheckFrequency seconds.
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"
#include "game/platform/LocalUpdateService.h"

#include <memory>
#include <optional>
#include <string>

enum class UpdateStatus
{
    NotChecking = -1,
    Checking = 0,
    Available_Flexible = 1,
    Available_Immediate = 2,
    NotAvailable = 3,
};

class AndroidUpdateManager : public Singleton<AndroidUpdateManager>
{
public:
    static constexpr float updateCheckFrequency = 10.0f;

    static std::string StatusName(UpdateStatus status);

    // Days; set per object (the settings "flexibleUpdateThresholdDays" and "immediateUpdateThresholdDays").
    int flexibleUpdateThreshold = 3;
    int immediateUpdateThreshold = 10;

    void TriggerUpdate();

    UpdateStatus currentUpdateStatus() const { return m_CurrentUpdateStatus; }
    bool isUpdateTriggerReady() const { return m_IsUpdateTriggerReady; }

protected:
    void Start() override;

private:
    engine::Routine CheckForUpdateCO();
    void AnalyseUpdate(const AppUpdateInfo& info);
    void PrepareFlexible(const AppUpdateInfo& info);
    engine::Routine DownloadFlexibleCO();
    engine::Routine RunUpdateCO(std::shared_ptr<AppUpdateRequest> request);
    void SetStatus(UpdateStatus status);

    std::unique_ptr<LocalUpdateService> m_AppUpdateManager;
    std::optional<AppUpdateInfo> m_AppUpdateInfo;
    AppUpdateType m_AppUpdateOptions = AppUpdateType::Flexible;
    std::shared_ptr<AppUpdateRequest> m_UpdateRequest;
    bool m_IsUpdateTriggerReady = false;
    UpdateStatus m_CurrentUpdateStatus = UpdateStatus::NotChecking;
};
