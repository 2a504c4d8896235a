#pragma once
// The font files texts are drawn with: a bold sans font for the letters of every supported language, then
// fonts asked, in order, for any character the one before lacks (a plain sans font, a symbol font for the
// emoji). Each is looked for by file name, first where Debian installs it, then through the font folders
// (XDG_DATA_HOME/fonts, ~/.fonts, each of XDG_DATA_DIRS with /fonts). A missing main font is an error that
// names the file, where it was looked for and the package that brings it; a missing package of fallbacks is
// a warning.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct FontFileWanted
{
    std::string_view fileName;
    std::string_view debianPath; // where the package puts it
    std::string_view package;
};

class FontStack
{
public:
    // The main font first, then the fallbacks in the order they are asked.
    static std::span<const FontFileWanted> Wanted();

    // The main font's path; empty when it is nowhere (the error was logged).
    static const std::string& DefaultPath();
    // The found fallbacks' paths, in order.
    static const std::vector<std::string>& FallbackPaths();

    struct Located
    {
        std::string main; // empty when it is nowhere
        std::vector<std::string> fallbacks;
    };
    // Finds the wanted files (the main font first) and reports what is missing: the main font as an error,
    // a package of fallbacks none of whose wanted files is there as a warning.
    static Located Locate(std::span<const FontFileWanted> wanted, std::span<const std::string> folders);

    // The first file of that name in the known place, else in the font folders; empty when there is none.
    static std::string Find(const FontFileWanted& wanted, std::span<const std::string> folders);
    // The font folders, most personal first.
    static std::vector<std::string> FontFolders();
};

} // namespace engine
