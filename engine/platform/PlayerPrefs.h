#pragma once
// The key-value preferences store: ints, floats and strings kept with their type in "prefs.json" in the
// config folder. Every change is written to disk at once, atomically; a file that can't be read is set
// aside (timestamped) and the store starts empty. A key read as another type answers the default.
#include <string>

namespace engine
{

class PlayerPrefs
{
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Not-a-number and infinities are refused (logged): the file could not hold them.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Changes are already on disk; Save writes again only if the last write failed.
    static void Save();

    // The file the store lives in: <config folder>/prefs.json.
    static std::string filePath();
};

} // namespace engine
