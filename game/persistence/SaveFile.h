#pragma once
// The bytes of the save file: the text's length in 7-bit groups (least significant first, top bit set when
// more follow), then the UTF-8 text; anything after the text is ignored. Writes replace the file atomically
// and keep the replaced one as "<file>.bak".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveFile
{
public:
    static constexpr size_t k_MaxPrefixBytes = 5;

    static std::string EncodeLength(uint32_t length);
    // The prefix followed by the text.
    static std::string Encode(std::string_view text);
    // The text behind the prefix, or nothing (with the reason in `error`) for bytes that hold no whole text.
    static std::optional<std::string> Decode(std::string_view bytes, std::string& error);

    // The whole file, or nothing (with the reason in `error`): only a regular file of at most 16 MiB reads.
    static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& error);
    // Keeps the current file as the backup, then replaces it so that a cut-short write leaves the old file
    // whole. False (logged) when the new bytes could not be written.
    static bool WriteReplacing(const std::filesystem::path& path, std::string_view bytes);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
};
