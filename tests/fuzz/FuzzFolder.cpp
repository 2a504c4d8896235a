/*
 * Gives a fuzzing process a scratch folder named after its process id and writes each input there
 * as a file. The log is silenced and the folder made on the first call of Path, and WriteInput
 * goes through Path, so no separate set-up call is needed.
 */
#include "FuzzFolder.h"

#include "engine/core/Log.h"

#include <fstream>
#include <string>
#include <unistd.h>

const std::filesystem::path& FuzzFolder::Path()
{
    static const std::filesystem::path folder = []
    {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("vroomly-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

std::filesystem::path FuzzFolder::WriteInput(std::string_view name, const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = Path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // Takes subfolders with their contents too, which the preferences fuzzer leaves behind.
        std::filesystem::remove_all(entry.path());
    }
    const std::filesystem::path file = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}
