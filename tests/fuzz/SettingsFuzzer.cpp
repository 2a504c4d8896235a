// The settings reader over any bytes as content/settings.json.
#include "FuzzFolder.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::WriteInput("settings.json", data, size);
    engine::Application::SetStreamingAssetsPath(FuzzFolder::Path().string());
    // Nothing creates this path, so no user settings file mixes with the input.
    engine::Application::SetConfigPath((FuzzFolder::Path() / "no-user-file").string());
    // Must follow the write and both paths; it makes the getters answer from this input and not
    // from the one before.
    engine::Settings::Reload();
    // One getter for each value type, so each conversion meets arbitrary values.
    engine::Settings::GetString("analyticsUrl");
    engine::Settings::GetInt("threshold");
    engine::Settings::GetFloat("volume");
    engine::Settings::GetBool("enabled");
    engine::Settings::GetStringList("languages");
    return 0;
}
