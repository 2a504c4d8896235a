/*
 * Picks the locale on every call, from the override if set and otherwise from the first non-empty
 * environment variable, and passes either through Normalize so that callers see one spelling.
 */
#include "engine/platform/DeviceLocale.h"

#include <cstdlib>

namespace engine
{

std::string DeviceLocale::Current()
{
    if (s_Override.has_value())
    {
        return *s_Override;
    }
    // An empty variable counts as unset, so the next one in line decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
        {
            return Normalize(value);
        }
    }
    return std::string(k_Default);
}

std::string DeviceLocale::Language()
{
    const std::string locale = Current();
    // Without a '_' find gives npos, and the whole name is the language.
    return locale.substr(0, locale.find('_'));
}

void DeviceLocale::SetOverride(std::string_view locale)
{
    s_Override = Normalize(locale);
}

void DeviceLocale::ClearOverride()
{
    s_Override.reset();
}

std::string DeviceLocale::Normalize(std::string_view value)
{
    // Cuts the encoding and modifier; a value such as ".UTF-8" leaves nothing and falls to the
    // default.
    std::string_view name = value.substr(0, value.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
    {
        return std::string(k_Default);
    }
    std::string locale(name);
    for (char& c : locale)
    {
        if (c == '-')
        {
            c = '_';
        }
    }
    return locale;
}

} // namespace engine
