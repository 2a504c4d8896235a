/*
 * Keeps the preferences in one in-memory map that is loaded on first use and written out whole
 * after a change. Each public call goes through Loaded, which reads the file again only when its
 * path has changed. Reading checks the file's kind and size, then its nesting, then its syntax,
 * and an unusable file is moved away before a later write could replace it. A failed write keeps
 * the values in memory and marks them unsaved, for Save or the next change to try again.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <variant>

namespace engine
{
namespace
{
using Value = std::variant<int, float, std::string>;

struct Store
{
    // Empty until the first load, and so never equal to a real path; also the path that Write
    // writes to.
    std::string loadedFrom;
    std::map<std::string, Value> values;
    bool unsaved = false;
};

Store& store()
{
    static Store s;
    return s;
}

// Answers false when the entry can't be kept with its type.
bool ReadEntry(const std::string& key, const nlohmann::json& value, std::map<std::string, Value>& out)
{
    // The range is tested before get<int>(), which narrows without a check: 3000000000 is not
    // kept.
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
    {
        out[key] = value.get<int>();
        return true;
    }
    // A number beyond float's range would load as infinity, which SetFloat itself refuses.
    if (value.is_number_float() && std::isfinite(value.get<float>()))
    {
        out[key] = value.get<float>();
        return true;
    }
    if (value.is_string())
    {
        out[key] = value.get<std::string>();
        return true;
    }
    return false;
}

void SetAside(const std::string& path, const std::string& why)
{
    const std::string aside = AtomicFile::MoveAside(path, "unreadable");
    Log::Error("PlayerPrefs: " + path + " " + why + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside));
}

void LoadFrom(const std::string& path, Store& into)
{
    into.values.clear();
    into.unsaved = false;
    // Set before anything can fail, so a missing or unreadable file is tried once and not on every
    // call.
    into.loadedFrom = path;
    AtomicFile::RemoveStaleTemporaries(path);
    if (!FileReader::Exists(path))
    {
        return;
    }
    std::string error;
    const std::optional<std::string> text = FileReader::ReadRegular(path, error);
    if (!text)
    {
        SetAside(path, "can't be read (" + error + ")");
        return;
    }
    // Must come before the parse, which builds the tree.
    if (!JsonDepth::Within(*text, false, error))
    {
        SetAside(path, "is " + error);
        return;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        SetAside(path, "is not a JSON object of preferences");
        return;
    }
    bool allKept = true;
    for (const auto& [key, value] : document.items())
    {
        if (!ReadEntry(key, value, into.values))
        {
            Log::Error("PlayerPrefs: " + path + ": the value of '" + key +
                       "' is not an int, float or string");
            allKept = false;
        }
    }
    if (!allKept)
    {
        // The good entries go on; the original stays beside them for whoever wants the rest.
        SetAside(path, "holds values of no preference type");
        // The original was moved away, so the entries kept are marked for Save to write back.
        into.unsaved = true;
    }
}

Store& Loaded()
{
    Store& s = store();
    const std::string path = PlayerPrefs::filePath();
    if (s.loadedFrom != path)
    {
        LoadFrom(path, s);
    }
    // The reference is to the one static store, so changes made through it last.
    return s;
}

void Write(Store& s)
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : s.values)
    {
        const std::string& key = entry.first;
        // Each value goes in with its own type, which the next load reads back: the float 2 is
        // written as 2.0 and doesn't return as an int.
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    // The whole map is written each time, so one success also saves what earlier failures left
    // behind.
    s.unsaved = !AtomicFile::Write(s.loadedFrom, document.dump(2) + "\n");
}

template <class T> void Set(const std::string& key, T value)
{
    Store& s = Loaded();
    s.values[key] = std::move(value);
    Write(s);
}

template <class T> T Get(const std::string& key, const T& defaultValue)
{
    const Store& s = Loaded();
    const auto found = s.values.find(key);
    if (found == s.values.end())
    {
        return defaultValue;
    }
    // get_if gives null when the variant holds another type. There is no conversion: an int read
    // with GetFloat answers the default.
    const T* typed = std::get_if<T>(&found->second);
    return typed != nullptr ? *typed : defaultValue;
}
} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return Get(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    // Refused before Set, so an earlier value under the key stays.
    if (!std::isfinite(value))
    {
        Log::Error("PlayerPrefs: refused to store '" + key + "': the value is not a finite number");
        return;
    }
    Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    return Get(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store& s = Loaded();
    // Deleting an absent key changes nothing and skips the disk write.
    if (s.values.erase(key) > 0)
    {
        Write(s);
    }
}

void PlayerPrefs::DeleteAll()
{
    Store& s = Loaded();
    s.values.clear();
    Write(s);
}

void PlayerPrefs::Save()
{
    Store& s = Loaded();
    if (s.unsaved)
    {
        Write(s);
    }
}

std::string PlayerPrefs::filePath()
{
    return Application::configPath() + "/prefs.json";
}

} // namespace engine
