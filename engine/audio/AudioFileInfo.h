#pragma once
// The format and length of a WAV or Ogg Vorbis file, read from its headers without decoding it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine
{

struct AudioFileInfo
{
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;

    // Null with `error` set when the file is missing, of another kind or damaged.
    static std::optional<AudioFileInfo> Read(const std::string& path, std::string& error);
};

} // namespace engine
