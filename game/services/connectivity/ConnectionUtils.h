#pragma once
// A one-shot connection check: asks the setting "connectionCheckUrl" and answers through the callback
// whether it answered without error within TIME_OUT seconds (real time). A check started while one runs ends
// at once without an answer. A check stopped before it answers abandons its request and can be started again.
#include "engine/core/Routine.h"

#include <functional>
#include <string>

class ConnectionUtils
{
public:
    static constexpr int TIME_OUT = 3;

    static std::string checkUrl();
    static bool isChecking() { return isConnecting; }
    static engine::Routine CheckInternetConnection(std::function<void(bool)> callback);

private:
    static inline bool isConnecting = false;
};
