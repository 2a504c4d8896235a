/*
 * One endless routine drives a flag that the rest of the game can read at any moment. Each pass
 * picks one of four cases: already connected, no address, network reachable, or no network. Every
 * case waits at least once before the loop repeats, except a request that succeeds, whose next
 * pass goes straight to the connected wait.
 */
#include "game/services/connectivity/ConnectionStatusManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"
#include "game/util/RoutineRunner.h"

#include <utility>

std::string ConnectionStatusManager::urlToCheck()
{
    return engine::Settings::GetString("connectionStatusUrl", "");
}

float ConnectionStatusManager::failedCheckWait()
{
    // Read anew after each failed request, unlike the address, so a changed setting applies from
    // the next failure.
    return engine::Settings::GetFloat("connectionRetrySeconds", k_DefaultFailedCheckWait);
}

void ConnectionStatusManager::StartMonitor()
{
    // The routine never returns by itself, so this check keeps a second call from running two
    // monitors that write the same flag.
    if (!s_Monitor.IsRunning())
    {
        s_Monitor = RoutineRunner::StartStaticRoutine(VerifyConnectionCO());
    }
}

engine::Routine ConnectionStatusManager::VerifyConnectionCO()
{
    // A newly started monitor has to prove the connection again, whatever an earlier one found.
    isConnected = false;
    const std::string url = urlToCheck();
    bool reportedNoAddress = false;
    while (true)
    {
        // Tested first, so no further request is made after a success.
        if (isConnected)
        {
            co_await engine::WaitForSecondsRealtime{checkConnectionFrequency};
        }
        else if (url.empty())
        {
            // std::exchange returns the old value: false on the first pass, which logs, and true
            // from then on.
            if (!std::exchange(reportedNoAddress, true))
            {
                engine::Log::Warning(
                    "ConnectionStatusManager: no connectionStatusUrl set; the connection is not checked");
            }
            co_await engine::WaitForSecondsRealtime{reachableTimeCheck};
        }
        else if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        {
            const auto request = engine::WebRequest::Get(url, k_RequestTimeout);
            const engine::WaitUntil answered{[request] { return request->isDone(); }};
            co_await answered;
            isConnected = request->result() == engine::WebRequestResult::Success;
            if (!isConnected)
            {
                // With the default wait, an address that times out is asked about every 15
                // seconds: 10 for the request and 5 here.
                co_await engine::WaitForSecondsRealtime{failedCheckWait()};
            }
        }
        else
        {
            co_await engine::WaitForSecondsRealtime{reachableTimeCheck};
        }
    }
}
