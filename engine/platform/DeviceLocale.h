#pragma once
// The device's language and region as "language_REGION" (e.g. "it_IT"), read from the environment
// (LC_ALL, then LC_MESSAGES, then LANG); "C", "POSIX" or nothing means "en_US". --lang overrides it.
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class DeviceLocale
{
public:
    static constexpr std::string_view k_Default = "en_US";

    // The override when one is set, otherwise the environment's.
    static std::string Current();
    // The part before the region: "it" for "it_IT".
    static std::string Language();

    static void SetOverride(std::string_view locale);
    static void ClearOverride();

    // "it_IT.UTF-8" and "it-IT@euro" become "it_IT"; "C", "POSIX" and "" become k_Default.
    static std::string Normalize(std::string_view value);

private:
    static inline std::optional<std::string> s_Override;
};

} // namespace engine
