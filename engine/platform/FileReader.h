#pragma once
// Reads a whole file that the program keeps its own data in. Only regular files are read (a FIFO would block
// the start for ever, a device such as /dev/zero never ends), and only up to a size no such file reaches.
#include <cstddef>
#include <optional>
#include <string>

namespace engine
{

class FileReader
{
public:
    static constexpr size_t k_MaxBytes = size_t{16} << 20;

    // Whether anything is at the path: a file, a folder, a FIFO, a device, or a link, even one that leads
    // nowhere (which a plain existence check would miss).
    static bool Exists(const std::string& path);

    // The file's bytes, or nothing with the reason in `error` ("not a regular file", "larger than ...").
    static std::optional<std::string> ReadRegular(const std::string& path, std::string& error,
                                                  size_t maxBytes = k_MaxBytes);
};

} // namespace engine
