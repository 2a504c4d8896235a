// Preloaded into the crash probe: counts the calls that change the save files (open, write, fsync, rename,
// link, unlink on a path whose name starts with "save.bin", and the writes and flushes of what they opened)
// and kills the process with SIGKILL just before call number CRASH_AT. Without CRASH_AT it only counts;
// at exit the count goes to CRASH_COUNT_FILE. The call that was about to run goes to CRASH_CALL_FILE.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Descriptors from this number on are not tracked and are treated as other files.
constexpr int k_MaxDescriptors = 4096;
// Marks the descriptors that belong to save files. Being static, all entries start as false. They
// are atomic because files may be used from several threads.
std::atomic<bool> g_SaveDescriptor[k_MaxDescriptors];
std::atomic<long> g_Calls{0};
std::mutex g_Mutex;

// Looks at the last part of the path alone and compares 8 characters, the length of "save.bin". So
// "/data/save.bin.tmp" matches, while "/save.bin/other" does not.
bool IsSavePath(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    return std::strncmp(slash != nullptr ? slash + 1 : path, "save.bin", 8) == 0;
}

bool IsSaveDescriptor(int descriptor)
{
    return descriptor >= 0 && descriptor < k_MaxDescriptors && g_SaveDescriptor[descriptor].load();
}

// Writes the text to the file that the environment variable names, and does nothing when the
// variable is unset or the file can't be opened.
void WriteText(const char* variable, const char* text)
{
    const char* path = std::getenv(variable);
    if (path == nullptr)
    {
        return;
    }
    if (FILE* file = std::fopen(path, "w"))
    {
        std::fputs(text, file);
        std::fclose(file);
    }
}

// Counts one call; at the chosen one, notes it and dies before it runs.
void Count(const char* call, const char* path, const char* other = nullptr)
{
    // Held until the process is killed, so calls counted on other threads wait here and can't slip
    // through while the chosen one is being noted.
    const std::lock_guard lock(g_Mutex);
    const long number = ++g_Calls;
    const char* at = std::getenv("CRASH_AT");
    // The count is raised before the comparison, so CRASH_AT=1 stops the first call. The value 0,
    // or text that isn't a number, matches no call.
    if (at != nullptr && std::atol(at) == number)
    {
        char text[1024];
        // Keeps what follows the last slash; a text without one, such as "(save file)", stays
        // whole. Renaming "/d/save.bin.tmp" to "/d/save.bin" is noted as "rename save.bin.tmp ->
        // save.bin".
        const char* name = path != nullptr && std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path;
        const char* target =
            other != nullptr && std::strrchr(other, '/') ? std::strrchr(other, '/') + 1 : other;
        std::snprintf(text, sizeof text, "%s %s%s%s", call, name != nullptr ? name : "",
                      target != nullptr ? " -> " : "", target != nullptr ? target : "");
        // The note has to be written and closed first, as SIGKILL ends the process with no cleanup
        // and no flushing of buffers.
        WriteText("CRASH_CALL_FILE", text);
        ::kill(::getpid(), SIGKILL);
    }
}

// Finds the next definition of the function after this library. Calling it by its plain name would
// land in the wrapper again. F must match the real signature, since the cast checks nothing.
template <class F> F Real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Counts the opening of a save file; answers the path.
const char* Counted(const char* path)
{
    if (IsSavePath(path))
    {
        Count("open", path);
    }
    return path;
}

// Sets the mark either way, so a number used before by a save file loses its mark when another
// file gets it. A failed open gives a negative number, which is passed on unchanged.
int Opened(const char* path, int descriptor)
{
    if (descriptor >= 0 && descriptor < k_MaxDescriptors)
    {
        g_SaveDescriptor[descriptor] = IsSavePath(path);
    }
    return descriptor;
}

// Callers leave the mode out when they create nothing, so with no creating flag it isn't read and
// 0 is passed on.
mode_t ModeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// The destructor of the global object below runs at a normal exit. A killed process doesn't get
// there, so the count comes from runs that finished.
struct CountAtExit
{
    ~CountAtExit()
    {
        char text[32];
        std::snprintf(text, sizeof text, "%ld\n", g_Calls.load());
        WriteText("CRASH_COUNT_FILE", text);
    }
} g_CountAtExit;
} // namespace

extern "C"
{
    int open(const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeOf(flags, arguments);
        va_end(arguments);
        // Counted runs while the arguments are evaluated, so the process dies before the real
        // open. Opened gets the descriptor afterwards. Opening a save file just for reading counts
        // too.
        return Opened(path, Real<int (*)(const char*, int, ...)>("open")(Counted(path), flags, mode));
    }

    // Programs built for large files call this name in place of open, so it needs the same
    // treatment.
    int open64(const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeOf(flags, arguments);
        va_end(arguments);
        return Opened(path, Real<int (*)(const char*, int, ...)>("open64")(Counted(path), flags, mode));
    }

    // The folder needn't be resolved, because the check looks at the last part of the path alone.
    int openat(int folder, const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeOf(flags, arguments);
        va_end(arguments);
        return Opened(
            path, Real<int (*)(int, const char*, int, ...)>("openat")(folder, Counted(path), flags, mode));
    }

    int close(int descriptor)
    {
        if (IsSaveDescriptor(descriptor))
        {
            // Cleared before the real close: once closed, the number may be given to another
            // thread's file, and clearing it then could wipe a new mark.
            g_SaveDescriptor[descriptor] = false;
        }
        return Real<int (*)(int)>("close")(descriptor);
    }

    ssize_t write(int descriptor, const void* data, size_t size)
    {
        if (IsSaveDescriptor(descriptor))
        {
            // Just a mark is kept for a descriptor, not its path, so the note can't name the file.
            Count("write", "(save file)");
        }
        return Real<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, data, size);
    }

    int fsync(int descriptor)
    {
        if (IsSaveDescriptor(descriptor))
        {
            Count("fsync", "(save file)");
        }
        return Real<int (*)(int)>("fsync")(descriptor);
    }

    int rename(const char* from, const char* to)
    {
        // One save file at either end is enough, and the call counts once even if both are.
        if (IsSavePath(from) || IsSavePath(to))
        {
            Count("rename", from, to);
        }
        return Real<int (*)(const char*, const char*)>("rename")(from, to);
    }

    int link(const char* from, const char* to)
    {
        if (IsSavePath(from) || IsSavePath(to))
        {
            Count("link", from, to);
        }
        return Real<int (*)(const char*, const char*)>("link")(from, to);
    }

    int unlink(const char* path)
    {
        if (IsSavePath(path))
        {
            Count("unlink", path);
        }
        return Real<int (*)(const char*)>("unlink")(path);
    }

    // The C library's remove need not pass through the unlink wrapper above, so it is counted here
    // under its own name.
    int remove(const char* path)
    {
        if (IsSavePath(path))
        {
            Count("remove", path);
        }
        return Real<int (*)(const char*)>("remove")(path);
    }
}
