#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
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
std::string SystemError()
{
    return std::strerror(errno);
}

bool WriteAll(int descriptor, std::string_view contents)
{
    size_t written = 0;
    while (written < contents.size())
    {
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
} // namespace

bool AtomicFile::Write(const std::string& path, std::string_view contents)
{
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        Log::Error("Can't write " + path + ": " + SystemError());
        return false;
    }
    const bool written = WriteAll(descriptor, contents) && ::fsync(descriptor) == 0;
    const std::string writeError = written ? std::string() : SystemError();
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
