/*
 * Answers typed settings from two JSON files merged into one map, the content file first and the
 * user's file over it. Every lookup goes through Current, which loads on first use, after Reload
 * or when either path changes. The typed getters share Get, which finds the entry, tests its JSON
 * type and falls back to the caller's default with a log message. Nothing here writes the files.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace engine
{
namespace
{
struct Entry
{
    nlohmann::json value;
    // The file the value came from, so a type error names the right one of the two.
    std::string file;
};

struct Loaded
{
    std::string contentPath;
    std::string userPath;
    bool valid = false;
    std::map<std::string, Entry> entries;
    // Keys already warned about, so a setting asked for every frame is logged once per load.
    std::set<std::string> reportedMissing;
};

Loaded& loaded()
{
    static Loaded s;
    return s;
}

// Adds one file's settings to the map. A file that can't be used adds nothing and leaves earlier
// entries alone.
void Merge(const std::string& path, bool required, std::map<std::string, Entry>& into)
{
    if (!FileReader::Exists(path))
    {
        if (required)
        {
            Log::Error("Settings: " + path + " is missing; every setting answers its default");
        }
        return;
    }
    std::string error;
    const std::optional<std::string> text = FileReader::ReadRegular(path, error);
    // The order matters: Within is reached only when there is text, and whichever step fails has
    // filled `error`.
    if (!text || !JsonDepth::Within(*text, false, error))
    {
        Log::Error("Settings: " + path + " can't be read (" + error + "); it is ignored");
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        Log::Error("Settings: " + path + " is not a readable JSON object; it is ignored");
        return;
    }
    for (const auto& [key, value] : document.items())
    {
        // Replaces an earlier entry whole: a list in the user's file takes the place of the
        // content file's list and is not joined to it.
        into[key] = Entry{value, path};
    }
}

Loaded& Current()
{
    Loaded& s = loaded();
    const std::string contentPath = Settings::contentFilePath();
    const std::string userPath = Settings::userFilePath();
    if (!s.valid || s.contentPath != contentPath || s.userPath != userPath)
    {
        // A fresh object also clears the reported keys, so missing settings are warned about again
        // after a reload.
        s = Loaded{contentPath, userPath, true, {}, {}};
        Merge(contentPath, true, s.entries);
        // Must come second, because the later file wins.
        Merge(userPath, false, s.entries);
    }
    return s;
}

// The pointer leads into the map and holds only until the next load, so use it at once. HasKey
// doesn't come through here and so logs no warning.
const Entry* Find(const std::string& key)
{
    Loaded& s = Current();
    const auto found = s.entries.find(key);
    if (found == s.entries.end())
    {
        if (s.reportedMissing.insert(key).second)
        {
            Log::Warning("Settings: no setting named '" + key + "'; using its default");
        }
        return nullptr;
    }
    return &found->second;
}

void ReportWrongType(const std::string& key, const Entry& entry, const char* expected)
{
    Log::Error("Settings: '" + key + "' in " + entry.file + " is not " + expected + "; using its default");
}

// `accepts` must let through only what get<T>() can convert, as the conversion throws on a wrong
// type. Unlike a missing key, a wrong type is logged on each lookup.
template <class T, class Accepts>
T Get(const std::string& key, const T& defaultValue, const char* expected, Accepts accepts)
{
    const Entry* entry = Find(key);
    if (entry == nullptr)
    {
        return defaultValue;
    }
    if (!accepts(entry->value))
    {
        ReportWrongType(key, *entry, expected);
        return defaultValue;
    }
    return entry->value.template get<T>();
}
} // namespace

bool Settings::HasKey(const std::string& key)
{
    return Current().entries.contains(key);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get(key, defaultValue, "a string", [](const nlohmann::json& v) { return v.is_string(); });
}

int Settings::GetInt(const std::string& key, int defaultValue)
{
    return Get(key, defaultValue, "a whole number",
               [](const nlohmann::json& v)
               {
                   // 2.0 is stored as a floating-point number and is refused, even though its
                   // value is whole.
                   return v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                          v <= std::numeric_limits<int>::max();
               });
}

float Settings::GetFloat(const std::string& key, float defaultValue)
{
    // Whole numbers pass too, so 2 in the file reads as 2.0f.
    return Get(key, defaultValue, "a number", [](const nlohmann::json& v) { return v.is_number(); });
}

bool Settings::GetBool(const std::string& key, bool defaultValue)
{
    return Get(key, defaultValue, "true or false", [](const nlohmann::json& v) { return v.is_boolean(); });
}

std::vector<std::string> Settings::GetStringList(const std::string& key,
                                                 const std::vector<std::string>& defaultValue)
{
    return Get(key, defaultValue, "a list of strings",
               [](const nlohmann::json& v)
               {
                   // An empty list passes, since all_of is true for no items; it gives an empty
                   // list, not the default.
                   return v.is_array() &&
                          std::all_of(v.begin(), v.end(),
                                      [](const nlohmann::json& item) { return item.is_string(); });
               });
}

void Settings::Reload()
{
    // Only marks the data as stale; the files are read at the next lookup.
    loaded().valid = false;
}

std::string Settings::contentFilePath()
{
    return Application::streamingAssetsPath() + "/settings.json";
}

std::string Settings::userFilePath()
{
    return Application::configPath() + "/settings.json";
}

} // namespace engine
