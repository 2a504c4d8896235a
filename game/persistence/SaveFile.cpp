/*
 * Frames the save text with its length and swaps new bytes for old on disk. Encode and Decode
 * mirror each other, and the announced length is how Decode notices a file that was cut short.
 * WriteReplacing first keeps the current file as the backup and only then hands the new bytes to
 * AtomicFile.
 */
#include "game/persistence/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"

#include <limits>

namespace
{
// Points the backup at the current file's bytes. A hard link costs nothing and survives the rename that
// replaces the file; a copy serves where links are not supported.
void KeepBackup(const std::filesystem::path& path)
{
    const std::filesystem::path backup = SaveFile::BackupPath(path);
    // Prepared under a temporary name and renamed into place, so the previous backup stays until
    // its successor is complete.
    const std::filesystem::path staged = backup.string() + ".tmp";
    std::error_code code;
    // create_hard_link fails when the name is taken, so a leftover from an interrupted run has to
    // go first.
    std::filesystem::remove(staged, code);
    std::filesystem::create_hard_link(path, staged, code);
    if (code)
    {
        // Success clears the code the failed link left, so the test below judges whichever way was
        // used last.
        std::filesystem::copy_file(path, staged, std::filesystem::copy_options::overwrite_existing, code);
    }
    if (!code)
    {
        std::filesystem::rename(staged, backup, code);
    }
    if (code)
    {
        engine::Log::Error("SaveFile: can't keep " + backup.string() + ": " + code.message());
        // This call overwrites the code, so the message has to be logged before it.
        std::filesystem::remove(staged, code);
    }
}
} // namespace

// A length of 300 gives 0xAC 0x02: the low seven bits are 44, marked with 0x80, and 300 >> 7
// leaves 2. The loop tests at its end so that length 0 still yields one byte.
std::string SaveFile::EncodeLength(uint32_t length)
{
    std::string prefix;
    do
    {
        auto group = static_cast<unsigned char>(length & 0x7Fu);
        length >>= 7;
        if (length != 0)
        {
            group |= 0x80u;
        }
        prefix.push_back(static_cast<char>(group));
    } while (length != 0);
    return prefix;
}

std::string SaveFile::Encode(std::string_view text)
{
    // Counts bytes, not characters, so a two-byte UTF-8 letter adds 2.
    std::string bytes = EncodeLength(static_cast<uint32_t>(text.size()));
    bytes.append(text);
    return bytes;
}

std::optional<std::string> SaveFile::Decode(std::string_view bytes, std::string& error)
{
    uint64_t length = 0;
    size_t offset = 0;
    for (;;)
    {
        if (offset == bytes.size())
        {
            error = bytes.empty() ? "the file is empty" : "the file ends inside the length prefix";
            return std::nullopt;
        }
        // Five groups carry 35 bits, enough for any 32-bit length; the limit also keeps the shift
        // below at 28 or less.
        if (offset == k_MaxPrefixBytes)
        {
            error = "the length prefix is longer than 5 bytes";
            return std::nullopt;
        }
        const auto group = static_cast<unsigned char>(bytes[offset]);
        // For 0xAC 0x02 this adds 44, then 2 << 7 = 256, giving 300.
        length |= uint64_t{group & 0x7Fu} << (7 * offset);
        ++offset;
        if ((group & 0x80u) == 0)
        {
            break;
        }
    }
    // Five groups can spell numbers beyond 32 bits, hence the separate range check.
    if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    {
        error = "the length prefix is out of range";
        return std::nullopt;
    }
    // The offset never exceeds the size, so the subtraction can't wrap.
    if (bytes.size() - offset < length)
    {
        error = "the file is cut short: " + std::to_string(length) + " bytes of text announced, " +
                std::to_string(bytes.size() - offset) + " present";
        return std::nullopt;
    }
    return std::string(bytes.substr(offset, static_cast<size_t>(length)));
}

std::optional<std::string> SaveFile::ReadBytes(const std::filesystem::path& path, std::string& error)
{
    std::optional<std::string> bytes = engine::FileReader::ReadRegular(path.string(), error);
    if (!bytes)
    {
        error = path.string() + ": " + error;
    }
    return bytes;
}

bool SaveFile::WriteReplacing(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code code;
    // A bare file name has no parent, so there is no folder to create.
    if (const std::filesystem::path folder = path.parent_path(); !folder.empty())
    {
        std::filesystem::create_directories(folder, code);
    }
    // A backup that can't be kept must not cost the player the new save, so the write goes on regardless.
    if (std::filesystem::exists(path, code))
    {
        KeepBackup(path);
    }
    return engine::AtomicFile::Write(path.string(), bytes);
}

std::filesystem::path SaveFile::BackupPath(const std::filesystem::path& path)
{
    return path.string() + ".bak";
}
