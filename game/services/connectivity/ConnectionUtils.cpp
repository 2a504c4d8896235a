#include "game/services/connectivity/ConnectionUtils.h"

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"

#include <memory>

namespace
{
// Whatever ends the check (its answer, or the routine being stopped) drops the request and frees the slot.
struct CheckInProgress
{
    bool& connecting;
    std::shared_ptr<engine::WebRequest> request;
    ~CheckInProgress()
    {
        request->Abort();
        connecting = false;
    }
};
} // namespace

std::string ConnectionUtils::checkUrl()
{
    return engine::Settings::GetString("connectionCheckUrl", "");
}

engine::Routine ConnectionUtils::CheckInternetConnection(std::function<void(bool)> callback)
{
    if (isConnecting)
    {
        co_return;
    }
    isConnecting = true;
    // The request's own limit is a little longer, so the check's timer decides.
    const CheckInProgress check{isConnecting, engine::WebRequest::Get(checkUrl(), TIME_OUT + 1.0f)};
    float timer = 0.0f;
    bool answer = false;
    while (true)
    {
        if (check.request->isDone())
        {
            answer = check.request->error().empty();
            break;
        }
        if (timer > TIME_OUT)
        {
            break;
        }
        timer += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    callback(answer);
}
