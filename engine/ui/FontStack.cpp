/*
 * Finds the font files on disk and reports the ones that are absent. DefaultPath and FallbackPaths
 * share one result, which Found computes on first use by running Locate over the wanted list and
 * the font folders. Locate asks Find for each file, and Find tries the fixed path before walking
 * folders. The result holds for the rest of the process, so fonts installed later are not noticed
 * and the messages are logged once for that list.
 */
#include "engine/ui/FontStack.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace engine
{
namespace
{
namespace fs = std::filesystem;

// Order matters: the first entry is the main font and the rest are asked in turn. Entries sharing
// a package stand in for one another when absences are reported.
constexpr std::array<FontFileWanted, 4> k_Wanted{{
    {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"Symbola_hint.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", "fonts-symbola"},
    {"Symbola.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf", "fonts-symbola"},
}};

bool IsFile(const fs::path& path)
{
    // The error_code overload answers false for a path that can't be examined, where the other one
    // would throw.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Unset, empty and relative values all come back as an empty string, so callers test for one case.
std::string Absolute(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string FindIn(const fs::path& folder, std::string_view fileName)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        return {};
    }
    const auto options = fs::directory_options::skip_permission_denied;
    // Errors end the walk instead of throwing, hence increment(error) in place of ++. The match is
    // by exact file name, and the first one the directory order yields is taken.
    for (fs::recursive_directory_iterator entry(folder, options, error), end; !error && entry != end;
         entry.increment(error))
    {
        if (entry->path().filename() == fileName && IsFile(entry->path()))
        {
            return entry->path().string();
        }
    }
    return {};
}

// Joins with commas for the log messages: "/a" and "/b" give "/a, /b".
std::string Folders(std::span<const std::string> folders)
{
    std::string list;
    for (const std::string& folder : folders)
    {
        list += (list.empty() ? "" : ", ") + folder;
    }
    return list;
}

const FontStack::Located& Found()
{
    static const FontStack::Located s_Found = FontStack::Locate(k_Wanted, FontStack::FontFolders());
    return s_Found;
}

// Whether some wanted file of this package was found.
bool PackageFound(std::span<const FontFileWanted> wanted, std::span<const std::string> paths,
                  std::string_view package)
{
    // Relies on `paths` being parallel to `wanted`, with an empty string for each file not found.
    for (size_t index = 0; index < wanted.size(); ++index)
    {
        if (wanted[index].package == package && !paths[index].empty())
        {
            return true;
        }
    }
    return false;
}
} // namespace

std::span<const FontFileWanted> FontStack::Wanted()
{
    return k_Wanted;
}

FontStack::Located FontStack::Locate(std::span<const FontFileWanted> wanted,
                                     std::span<const std::string> folders)
{
    Located found;
    if (wanted.empty())
    {
        return found;
    }
    found.main = Find(wanted.front(), folders);
    if (found.main.empty())
    {
        Log::Error("No font for texts: " + std::string(wanted.front().fileName) + " is neither at " +
                   std::string(wanted.front().debianPath) + " nor in " + Folders(folders) + " (the package " +
                   std::string(wanted.front().package) + " installs it); texts draw nothing");
    }
    // The main path goes in even when empty, to keep the indices in step with `wanted`. Fallbacks
    // are still searched for without a main font.
    std::vector<std::string> paths{found.main};
    for (const FontFileWanted& fallback : wanted.subspan(1))
    {
        paths.push_back(Find(fallback, folders));
        if (!paths.back().empty())
        {
            found.fallbacks.push_back(paths.back());
        }
    }
    // A second pass, because a package counts as present if any of its files turned up, including
    // one later in the list or the main font. With both Symbola files absent, the first logs the
    // warning and the second is skipped as already reported.
    std::vector<std::string_view> reported;
    for (const FontFileWanted& fallback : wanted.subspan(1))
    {
        if (!PackageFound(wanted, paths, fallback.package) &&
            std::find(reported.begin(), reported.end(), fallback.package) == reported.end())
        {
            reported.push_back(fallback.package);
            Log::Warning("No font of the package " + std::string(fallback.package) + " (" +
                         std::string(fallback.fileName) + ") in its place or in " + Folders(folders) +
                         ": characters the fonts before it lack, such as emoji, show as boxes");
        }
    }
    return found;
}

const std::string& FontStack::DefaultPath()
{
    return Found().main;
}

const std::vector<std::string>& FontStack::FallbackPaths()
{
    return Found().fallbacks;
}

std::string FontStack::Find(const FontFileWanted& wanted, std::span<const std::string> folders)
{
    // The fixed path comes first because it costs one check, while the folders below are walked
    // recursively.
    if (IsFile(std::string(wanted.debianPath)))
    {
        return std::string(wanted.debianPath);
    }
    for (const std::string& folder : folders)
    {
        if (std::string path = FindIn(folder, wanted.fileName); !path.empty())
        {
            return path;
        }
    }
    return {};
}

std::vector<std::string> FontStack::FontFolders()
{
    std::vector<std::string> folders;
    if (const std::string dataHome = Absolute("XDG_DATA_HOME"); !dataHome.empty())
    {
        folders.push_back(dataHome + "/fonts");
    }
    // Added even when XDG_DATA_HOME is set, so fonts under the home folder are still found.
    if (const std::string home = Absolute("HOME"); !home.empty())
    {
        folders.push_back(home + "/.local/share/fonts");
        folders.push_back(home + "/.fonts");
    }
    std::string dataDirs = Absolute("XDG_DATA_DIRS");
    if (dataDirs.empty())
    {
        dataDirs = "/usr/local/share:/usr/share";
    }
    // Splits at the colons: "/a:/b" gives "/a", then start is 3 and the missing colon makes end
    // the length, 5, giving "/b"; start becomes 6 and the loop stops. Empty and relative parts are
    // dropped.
    for (size_t start = 0; start <= dataDirs.size();)
    {
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (const std::string dir = dataDirs.substr(start, end - start); !dir.empty() && dir[0] == '/')
        {
            folders.push_back(dir + "/fonts");
        }
        start = end + 1;
    }
    return folders;
}

} // namespace engine
