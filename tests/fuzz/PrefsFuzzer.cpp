// The preferences store reading any bytes as prefs.json and answering from them.
#include "FuzzFolder.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The store reads its file again whenever its folder changes: two folders in turn.
    static bool second = false;
    second = !second;
    const std::filesystem::path folder = FuzzFolder::Path() / (second ? "b" : "a");
    const std::filesystem::path file = FuzzFolder::WriteInput("prefs.json", data, size);
    std::filesystem::create_directories(folder);
    std::filesystem::rename(file, folder / "prefs.json");
    engine::Application::SetConfigPath(folder.string());
    engine::PlayerPrefs::GetInt("AGE_TAG");
    engine::PlayerPrefs::GetFloat("volume");
    engine::PlayerPrefs::GetString("name");
    return 0;
}
