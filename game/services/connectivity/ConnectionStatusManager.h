#pragma once
// The process-wide connection monitor: a routine that sets IsConnected once a real request to the test
// address (the setting "connectionStatusUrl") has succeeded; the flag then stays set. While the device
// reports no network it looks again every reachableTimeCheck seconds; after a failed request it waits
// failedCheckWait seconds before the next, so a failing address is never asked in a loop. Waits run in real
// time and never block a frame. The test address is read when the monitor starts; without one nothing is
// asked and the flag stays false (logged once).
#include "engine/core/Routine.h"

#include <string>

class ConnectionStatusManager
{
public:
    static constexpr float reachableTimeCheck = 5.0f;
    static constexpr float checkConnectionFrequency = 5.0f;
    static constexpr float k_DefaultFailedCheckWait = 5.0f;
    static constexpr float k_RequestTimeout = 10.0f;

    static std::string urlToCheck();
    // The setting "connectionRetrySeconds".
    static float failedCheckWait();
    static bool IsConnected() { return isConnected; }

    static engine::Routine VerifyConnectionCO();
    // Starts the monitor on the shared routine runner unless it already runs.
    static void StartMonitor();
    static bool isMonitorRunning() { return s_Monitor.IsRunning(); }

private:
    static inline bool isConnected = false;
    static inline engine::RoutineHandle s_Monitor;
};
