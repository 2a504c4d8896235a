#pragma once
// A scratch folder of the fuzzer's own, emptied for each input, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

class FuzzFolder
{
public:
    // Silences the log once (every input is bad on purpose) and makes the folder.
    static const std::filesystem::path& Path();
    // Empties the folder, then writes `bytes` to `name` inside it.
    static std::filesystem::path WriteInput(std::string_view name, const uint8_t* data, size_t size);
};
