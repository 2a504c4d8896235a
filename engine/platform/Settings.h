#pragma once
// Build settings that must not live in code (addresses, account ids, passwords, thresholds): the flat JSON
// object content/settings.json, overridden key by key by settings.json in the user's config folder.
// A file that is not a JSON object is logged with its name and ignored; getters answer their default.
#include <string>
#include <vector>

namespace engine
{

class Settings
{
public:
    static bool HasKey(const std::string& key);
    // A missing key answers the default with a warning (once per key); a value of another type answers the
    // default with an error naming the key and the file it came from.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Integers are read as floats too.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::vector<std::string> GetStringList(const std::string& key,
                                                  const std::vector<std::string>& defaultValue = {});

    // Reads both files again on next use (the files are otherwise read once per pair of folders).
    static void Reload();

    static std::string contentFilePath();
    static std::string userFilePath();
};

} // namespace engine
