#pragma once
// What an ads SDK reports with its callbacks, and the callbacks a rewarded ad raises. Each description is
// the text the SDK gives for logs.
#include <cstdint>
#include <functional>
#include <string>

struct AdError
{
    int code = 0;
    std::string message;
    // The load's response information (which networks were tried); empty for show errors.
    std::string responseInfo;
};

// The value the ad earned its publisher, in millionths of the currency unit.
struct AdValue
{
    int64_t valueMicros = 0;
    std::string currencyCode;

    std::string Describe() const { return std::to_string(valueMicros) + " micros " + currencyCode; }
};

struct AdReward
{
    std::string type;
    double amount = 0.0;
};

// Raised on the main thread. The string of the argument-less events describes the event.
struct RewardedAdCallbacks
{
    std::function<void(const std::string&)> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const std::string&)> onOpening;
    std::function<void(const AdReward&)> onEarnedReward;
    std::function<void(const std::string&)> onClosed;
    std::function<void(const AdValue&)> onPaid;
    std::function<void(const std::string&)> onImpression;
};
