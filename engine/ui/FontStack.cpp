#include "engine/ui/FontStack.h"

#include "engine/core/Log.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace engine
{
namespace
{
namespace fs = std::filesystem;

constexpr std::array<FontFileWanted, 4> k_Wanted{{
    {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"Symbola_hint.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", "fonts-symbola"},
    {"Symbola.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf", "fonts-symbola"},
}};

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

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

std::string Folders(std::span<const std::string> folders)
{
    std::string list;
    for (const std::string& folder : folders)
    {
        list += (list.empty() ? "" : ", ") + folder;
    }
    return list;
}

struct FoundFonts
{
    std::string main;
    std::vector<std::string> fallbacks;
};

FoundFonts FindAll()
{
    const std::vector<std::string> folders = FontStack::FontFolders();
    FoundFonts found;
    found.main = FontStack::Find(k_Wanted[0], folders);
    if (found.main.empty())
    {
        Log::Error("No font for texts: " + std::string(k_Wanted[0].fileName) + " is neither at " +
                   std::string(k_Wanted[0].debianPath) + " nor in " + Folders(folders) + " (the package " +
                   std::string(k_Wanted[0].package) + " installs it); texts draw nothing");
    }
    bool symbols = false;
    for (size_t index = 1; index < k_Wanted.size(); ++index)
    {
        std::string path = FontStack::Find(k_Wanted[index], folders);
        if (!path.empty())
        {
            symbols = symbols || k_Wanted[index].package == "fonts-symbola";
            found.fallbacks.push_back(std::move(path));
        }
    }
    if (!symbols)
    {
        Log::Warning("No symbol font (Symbola, from the package fonts-symbola) in " + Folders(folders) +
                     ": emoji in texts show as boxes");
    }
    return found;
}

const FoundFonts& Found()
{
    static const FoundFonts s_Found = FindAll();
    return s_Found;
}
} // namespace

std::span<const FontFileWanted> FontStack::Wanted()
{
    return k_Wanted;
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
