#include "engine/platform/Clock.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine
{
namespace
{
std::optional<DateTime>& FixedNow()
{
    static std::optional<DateTime> fixedNow;
    return fixedNow;
}

// Returns the clock to the system's when the engine is reset, so a fixed time never leaks into the next test.
class ClockReset final : public Subsystem
{
public:
    void OnEngineReset() override { FixedNow().reset(); }
};

DateTime SystemNow()
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t micros =
        duration_cast<microseconds>(now.time_since_epoch()).count() % DateTime::k_TicksPerSecond;
    const std::optional<DateTime> value = DateTime::FromParts(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        // A leap second reads as the last second of its minute.
        local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(micros < 0 ? 0 : micros));
    return value.value_or(DateTime::MinValue());
}
} // namespace

DateTime Clock::Now()
{
    return FixedNow() ? *FixedNow() : SystemNow();
}

void Clock::SetFixedNow(DateTime now)
{
    static ClockReset reset;
    Engine::AddSubsystem(reset);
    FixedNow() = now;
}

void Clock::UseSystemClock()
{
    FixedNow().reset();
}

bool Clock::isFixed()
{
    return FixedNow().has_value();
}

} // namespace engine
