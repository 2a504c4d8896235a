#pragma once
// Switches the cloud analytics service on once its dependency check has finished (polled once per frame)
// and keeps its user properties in step with the player record. Until then, properties are not set.
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"

class CloudAnalyticsManager : public Singleton<CloudAnalyticsManager>
{
public:
    // The idle time after which the service counts a new visit.
    static constexpr int k_SessionTimeoutSeconds = 600;

    bool IsInitialized() const { return m_IsInitialized; }
    // Sets the six user properties from the player record; does nothing before the service is on.
    void UpdateProperties();

protected:
    void Start() override;

private:
    engine::Routine WaitForDependenciesCO();

    bool m_IsInitialized = false;
};
