/*
 * Reads the four house ad settings, each checked against its range, so the rest of the ad code can
 * use them unchecked.
 */
#include "game/platform/HouseAdSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <string>

namespace
{
float Read(const char* key, float defaultValue, float maximum)
{
    const float value = engine::Settings::GetFloat(key, defaultValue);
    // Both ends are allowed, and NaN fails the comparison too. A load time of 700 is over the
    // limit of 600, so it is logged and 1.5 is used.
    if (value >= 0.0f && value <= maximum)
    {
        return value;
    }
    engine::Log::Error(std::string("Settings: '") + key + "' must be from 0 to " +
                       std::to_string(static_cast<int>(maximum)) + "; using its default");
    return defaultValue;
}
} // namespace

HouseAdSettings HouseAdSettings::FromSettings()
{
    constexpr float k_LongestWait = 600.0f;
    // An untouched object supplies the defaults, which keeps the header the one place to change
    // them.
    const HouseAdSettings defaults;
    HouseAdSettings settings;
    settings.loadSeconds = Read("houseAdLoadSeconds", defaults.loadSeconds, k_LongestWait);
    settings.countdownSeconds = Read("houseAdCountdownSeconds", defaults.countdownSeconds, k_LongestWait);
    settings.loadFailureRate = Read("houseAdLoadFailureRate", defaults.loadFailureRate, 1.0f);
    settings.showFailureRate = Read("houseAdShowFailureRate", defaults.showFailureRate, 1.0f);
    return settings;
}
