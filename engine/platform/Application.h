#pragma once
// Where the application keeps its files and what it knows about itself and the device.
// Folders are resolved once (XDG rules on this desktop) and can be set for --data-dir, --content and tests.
#include <functional>
#include <optional>
#include <string>

namespace engine
{

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application
{
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Saves and records; no trailing slash; created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The read-only content folder (content/ of the source tree unless told otherwise).
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // Player preferences and the user's settings override; created on first use.
    static const std::string& configPath();
    static void SetConfigPath(std::string path);

    static const std::string& version();
    static const std::string& identifier();
    // The folder name platform-specific content lives under ("Linux" here).
    static const std::string& platformFolderName();
    static constexpr bool isEditor = false;

    // A desktop cannot tell carrier data from a local network: any interface that is up and is not
    // the loopback answers ReachableViaLocalAreaNetwork. Whether the internet answers is a request's job.
    static NetworkReachability internetReachability();
    // Tests and the headless mode pin the answer; an empty value goes back to asking the system.
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Opens an http or https address in the user's browser, without a shell. Returns false (logged)
    // for any other scheme or when the browser could not be started.
    static bool OpenURL(const std::string& url);
    // Replaces how addresses are opened (tests, headless); an empty function restores the browser.
    static void SetUrlOpener(UrlOpener opener);

    static void Quit();

    // Forgets every folder and override so the next use resolves them again.
    static void ResetForTests();
};

} // namespace engine
