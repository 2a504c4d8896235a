/*
 * Resolves the application's folders, reports its identity and network state, and hands web
 * addresses to the desktop. Folders, the reachability override and the URL opener live in one
 * State object that the setters change and the getters read. Data and config folders pass through
 * Writable, which works out the path and creates the folder on first use; the content folder is
 * only resolved. Values given to a setter win over the environment until ResetForTests clears
 * them.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

#include <cstdlib>
#include <filesystem>
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine
{
namespace
{
// resolved and created are separate because a path given through Assign is already resolved but
// still has to be created.
struct Folder
{
    std::string path;
    bool resolved = false;
    bool created = false;
};

struct State
{
    Folder data;
    Folder content;
    Folder config;
    std::optional<NetworkReachability> reachability;
    Application::UrlOpener opener;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& state()
{
    static State s;
    return s;
}

std::string WithoutTrailingSlash(std::string path)
{
    // Stops at one character so that the root folder "/" survives; an empty path stays empty.
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}

// An unset variable and one set to nothing both come back empty, and the callers treat them alike.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Tries HOME first, then the user's entry in the password database, and last the temporary folder,
// so callers get a base to build on even in a bare environment.
std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (!home.empty())
    {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path().string();
}

// XDG base folders must be absolute; anything else is ignored.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    std::string base = Environment(variable);
    if (base.empty() || base.front() != '/')
    {
        // With XDG_DATA_HOME unset and HOME=/home/u, the data folder becomes
        // /home/u/.local/share/vroomly.
        base = HomeFolder() + "/" + fallbackUnderHome;
    }
    return WithoutTrailingSlash(base) + "/vroomly";
}

const std::string& Writable(Folder& folder, const char* variable, const char* fallbackUnderHome,
                            const char* role)
{
    if (!folder.resolved)
    {
        folder.path = XdgFolder(variable, fallbackUnderHome);
        folder.resolved = true;
    }
    if (!folder.created)
    {
        std::error_code error;
        std::filesystem::create_directories(folder.path, error);
        if (error)
        {
            Log::Error("Application: can't create the " + std::string(role) + " folder " + folder.path +
                       ": " + error.message());
        }
        // Set after a failure as well, so a folder that can't be created is tried and logged once
        // rather than on every call; the path is returned either way.
        folder.created = true;
    }
    return folder.path;
}

void Assign(Folder& folder, std::string path)
{
    folder.path = WithoutTrailingSlash(std::move(path));
    folder.resolved = true;
    // The new path may not exist yet, so the next Writable call has to create it.
    folder.created = false;
}

bool HasNoControlCharacters(const std::string& url)
{
    for (char c : url)
    {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast lets UTF-8 text through. Spaces are refused as well.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == ' ')
        {
            return false;
        }
    }
    return true;
}

// Some desktops' openers stay until the browser closes, so the game never waits for them; children that
// have ended are collected on the next call.
bool OpenInBrowser(const std::string& url)
{
    static std::vector<pid_t> children;
    // With WNOHANG, waitpid answers 0 while the child still runs. Its process id (ended, now
    // collected) or -1 (nothing to wait for) both drop the entry.
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });

    // argv takes pointers to writable characters, hence the local copies. The address is passed as
    // one argument, so no shell ever interprets it.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    {
        Log::Error("Application: can't start xdg-open to open " + url);
        return false;
    }
    children.push_back(child);
    return true;
}

NetworkReachability AskSystem()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
    {
        // A failed query counts as having no network.
        return NetworkReachability::NotReachable;
    }
    NetworkReachability answer = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // The list has one entry per interface address, and ifa_addr may be null. The first entry
        // that qualifies settles the answer.
        if (up && !loopback && entry->ifa_addr != nullptr)
        {
            answer = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    ::freeifaddrs(interfaces);
    return answer;
}
} // namespace

const std::string& Application::persistentDataPath()
{
    return Writable(state().data, "XDG_DATA_HOME", ".local/share", "data");
}

void Application::SetPersistentDataPath(std::string path)
{
    Assign(state().data, std::move(path));
}

const std::string& Application::streamingAssetsPath()
{
    Folder& folder = state().content;
    if (!folder.resolved)
    {
        std::string fromEnvironment = Environment("VROOMLY_CONTENT_DIR");
        // VROOMLY_CONTENT_DIR is used as given, relative or not, and falls back to the source tree
        // when empty. Unlike the writable folders, this one is never created here.
        folder.path = WithoutTrailingSlash(
            fromEnvironment.empty() ? std::string(VROOMLY_SOURCE_DIR) + "/content" : fromEnvironment);
        folder.resolved = true;
    }
    return folder.path;
}

void Application::SetStreamingAssetsPath(std::string path)
{
    Assign(state().content, std::move(path));
}

const std::string& Application::configPath()
{
    return Writable(state().config, "XDG_CONFIG_HOME", ".config", "config");
}

void Application::SetConfigPath(std::string path)
{
    Assign(state().config, std::move(path));
}

const std::string& Application::version()
{
    static const std::string value = VROOMLY_VERSION;
    return value;
}

const std::string& Application::identifier()
{
    static const std::string value = "com.vroomly.game";
    return value;
}

const std::string& Application::platformFolderName()
{
    static const std::string value = "Linux";
    return value;
}

NetworkReachability Application::internetReachability()
{
    // A pinned answer comes first, so the system isn't asked at all while an override is set.
    if (state().reachability.has_value())
    {
        return *state().reachability;
    }
    return AskSystem();
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability)
{
    state().reachability = reachability;
}

bool Application::OpenURL(const std::string& url)
{
    // Checked ahead of the opener, so a replacement set by SetUrlOpener receives only addresses
    // that passed both tests.
    if (!WebAddress::IsHttpOrHttps(url) || !HasNoControlCharacters(url))
    {
        Log::Error("Application: refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    if (state().opener)
    {
        return state().opener(url);
    }
    return OpenInBrowser(url);
}

void Application::SetUrlOpener(UrlOpener opener)
{
    state().opener = std::move(opener);
}

void Application::Quit()
{
    Engine::RequestQuit();
}

void Application::ResetForTests()
{
    // References returned earlier by the folder getters still point at the same strings, which are
    // empty until the next getter call resolves them.
    state() = State{};
}

} // namespace engine
