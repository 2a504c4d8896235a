/*
 * Opens a path, checks through the open descriptor that it is a regular file, then reads it in
 * blocks until the end or the size limit. A failure fills `error` and answers nothing, so no
 * partial content gets out.
 */
#include "engine/platform/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
// Owns the descriptor and closes it on every way out of ReadRegular; a negative one, from a failed
// open, is left alone. Copying is off, as two owners would close it twice.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_Descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_Descriptor >= 0)
        {
            ::close(m_Descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_Descriptor; }

private:
    int m_Descriptor;
};

// Call it straight after the failed system call, before another one changes errno.
std::string SystemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}
} // namespace

bool FileReader::Exists(const std::string& path)
{
    struct stat status
    {
    };
    // lstat looks at a link itself, where stat would follow it and fail if the target is gone.
    return ::lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> FileReader::ReadRegular(const std::string& path, std::string& error,
                                                   size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
    {
        error = SystemError("can't open");
        return std::nullopt;
    }
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
    {
        error = SystemError("can't inspect");
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode))
    {
        error = "it is not a regular file";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;)
    {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost, so it tries again.
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            error = SystemError("can't read");
            return std::nullopt;
        }
        if (count == 0)
        {
            return bytes;
        }
        // Counts the bytes really read, so a file that grows meanwhile is still held to the limit.
        // Exactly maxBytes passes.
        if (bytes.size() + static_cast<size_t>(count) > maxBytes)
        {
            error = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

} // namespace engine
