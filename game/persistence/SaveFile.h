#pragma once
// The bytes of the save file: the text's length in 7-bit groups (least significant first, top bit set when
// more follow), then the UTF-8 text; anything after the text is ignored. Writes go to a file beside the
// target, reach the disk, and then replace the target in one rename; the replaced file is kept as ".bak".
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

    // The whole file, or nothing (with the reason in `error`).
    static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& error);
    // Replaces `path` by `bytes` without a moment in which neither the old nor the new file is whole.
    // On success `error` stays empty unless the backup could not be kept.
    static bool WriteReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // Moves an unreadable file out of the way under a name carrying `stamp`; answers where it went.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, const std::string& stamp,
                                                         std::string& error);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};
