/*
 * Replaces files by writing a temporary neighbour and renaming it over the target, and clears away
 * or sets aside files that get in the way. Write goes through creation, writing, fsync, close,
 * rename and a sync of the folder, in that order; a failure before the rename completes removes
 * the temporary and leaves the target as it was. The process id in the temporary's name lets
 * RemoveStaleTemporaries tell leftovers from files a running process may still be writing.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine
{
namespace
{
// Reads errno, so it has to be called before another library call overwrites it.
std::string SystemError()
{
    return std::strerror(errno);
}

bool WriteAll(int descriptor, std::string_view contents)
{
    size_t written = 0;
    while (written < contents.size())
    {
        // write may take only part of the data, so the loop carries on from what was accepted. An
        // interrupted call is retried; a result of 0 counts as failure, which keeps the loop from
        // spinning.
        const ssize_t step = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (step < 0 && errno == EINTR)
        {
            continue;
        }
        if (step <= 0)
        {
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& path)
{
    // A bare file name has no parent path, so the current folder is synced. Failures are ignored
    // here because the rename has already taken place.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::string Timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Creates the temporary file itself: never through a link planted at its name, never into an existing file.
// A leftover of ours at that name (a kill before its rename) is removed once and the creation tried again.
int CreateTemporary(const std::string& temporary)
{
    // O_EXCL makes open fail if anything has the name, a symbolic link included. Mode 0600 gives
    // access to the owner alone, and the file keeps it after the rename.
    constexpr int k_Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(temporary.c_str(), k_Flags, 0600);
    if (descriptor < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
    {
        descriptor = ::open(temporary.c_str(), k_Flags, 0600);
    }
    return descriptor;
}

// "<name>.tmp-<pid>" for a process id that is not running (or is this process, which has written nothing
// yet when it cleans up).
bool IsStaleTemporary(const std::string& entry, const std::string& prefix)
{
    // At most ten characters may follow the prefix, which keeps std::stol within a 64-bit long.
    // For "save.tmp-4121" the prefix is "save.tmp-" and the digits are "4121".
    if (!entry.starts_with(prefix) || entry.size() == prefix.size() || entry.size() - prefix.size() > 10)
    {
        return false;
    }
    const std::string digits = entry.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
    {
        return false;
    }
    const long pid = std::stol(digits);
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it is
    // gone; a refusal for lack of permission means it runs under another user, so its file stays.
    return pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}
} // namespace

std::string AtomicFile::TemporaryPath(const std::string& path)
{
    return path + ".tmp-" + std::to_string(::getpid());
}

int AtomicFile::RemoveStaleTemporaries(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code code;
    int removed = 0;
    // A folder that can't be opened sets the code and gives an empty range, so the answer is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
    {
        const std::string name = entry.path().filename().string();
        if (IsStaleTemporary(name, prefix) && !entry.is_directory(code) &&
            ::unlink(entry.path().c_str()) == 0)
        {
            Log::Warning("Removed " + entry.path().string() + ", left by a write that was cut short");
            ++removed;
        }
    }
    return removed;
}

bool AtomicFile::Write(const std::string& path, std::string_view contents)
{
    const std::string temporary = TemporaryPath(path);
    const int descriptor = CreateTemporary(temporary);
    if (descriptor < 0)
    {
        Log::Error("Can't write " + path + ": " + SystemError());
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool written = WriteAll(descriptor, contents) && ::fsync(descriptor) == 0;
    // Saved now because close may change errno.
    const std::string writeError = written ? std::string() : SystemError();
    // Some write errors only show up at close, so its result counts too.
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed)
    {
        Log::Error("Can't write " + path + ": " + (written ? SystemError() : writeError));
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        Log::Error("Can't replace " + path + ": " + SystemError());
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

std::string AtomicFile::MoveAside(const std::string& path, std::string_view reason)
{
    std::string aside = path + "." + std::string(reason) + "-" + Timestamp();
    // Timestamps are in whole seconds, so a second file set aside within the same second would
    // take the first one's name, and rename would replace it. The retry adds "-1", then "-2".
    for (int attempt = 1; std::filesystem::exists(aside); ++attempt)
    {
        aside = path + "." + std::string(reason) + "-" + Timestamp() + "-" + std::to_string(attempt);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0)
    {
        Log::Error("Can't move " + path + " aside to " + aside + ": " + SystemError());
        return {};
    }
    return aside;
}

} // namespace engine
