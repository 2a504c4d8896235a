/*
 * Checks how font files are looked up: first at a known path, then by name through a list of
 * folders, with what stays missing written to the log. The lookup tests build their own temporary
 * folders and pass them in, so they don't depend on installed fonts; the first test does. The
 * folder list is derived from environment variables, which a scope guard sets and puts back so
 * that later tests in the process see the old values.
 */
#include "engine/ui/FontStack.h"
#include "engine/core/Log.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace engine;

namespace
{
// Sets an environment variable for the test's length.
class ScopedVariable
{
public:
    // Keeps only the pointer to the name, so the name must outlive the object; the tests pass
    // string literals.
    ScopedVariable(const char* name, const std::string& value) : m_Name(name)
    {
        if (const char* previous = std::getenv(name))
        {
            // Copied into a string before setenv runs, because the pointer from getenv may stop
            // being valid once the variable changes.
            m_Previous = previous;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // Tells a variable that was unset from one that was set but empty: the first is removed again,
    // the second gets its empty value back.
    ~ScopedVariable()
    {
        if (m_Previous)
        {
            ::setenv(m_Name, m_Previous->c_str(), 1);
        }
        else
        {
            ::unsetenv(m_Name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Previous;
};
} // namespace

// Needs DejaVu Sans Bold and Symbola to be findable on the machine that runs it. The main font
// must not turn up again among the fallbacks.
TEST(FontStack, TheMainFontAndTheEmojiFontAreFound)
{
    ASSERT_FALSE(FontStack::DefaultPath().empty());
    EXPECT_TRUE(FontStack::DefaultPath().ends_with("DejaVuSans-Bold.ttf"));
    bool symbols = false;
    for (const std::string& path : FontStack::FallbackPaths())
    {
        symbols = symbols || path.find("Symbola") != std::string::npos;
        EXPECT_NE(path, FontStack::DefaultPath());
    }
    EXPECT_TRUE(symbols) << "the emoji come from Symbola";
}

TEST(FontStack, AFontOutsideItsKnownPlaceIsFoundInTheFontFolders)
{
    const testing_support::TempDir first;
    const testing_support::TempDir second;
    // The wanted file lies two levels down in the second folder, so finding it takes a recursive
    // search that goes on after an empty first folder.
    std::filesystem::create_directories(second.path() / "truetype" / "nested");
    std::ofstream(second.path() / "truetype" / "nested" / "Wanted.ttf") << "font";
    std::ofstream(second.path() / "Other.ttf") << "font";
    // The last folder doesn't exist, and the search must pass over it without failing.
    const std::vector<std::string> folders{first.path().string(), second.path().string(), "/no/such/folder"};

    const FontFileWanted wanted{"Wanted.ttf", "/no/such/place/Wanted.ttf", "fonts-wanted"};
    EXPECT_EQ(FontStack::Find(wanted, folders),
              (second.path() / "truetype" / "nested" / "Wanted.ttf").string());
    const FontFileWanted missing{"Missing.ttf", "/no/such/place/Missing.ttf", "fonts-missing"};
    EXPECT_EQ(FontStack::Find(missing, folders), "");
    const FontFileWanted known{"Other.ttf", (second.path() / "Other.ttf").string(), "fonts-other"};
    // With no folders to search, only the known path can give this answer.
    EXPECT_EQ(FontStack::Find(known, {}), (second.path() / "Other.ttf").string())
        << "the known place comes first";
}

TEST(FontStack, TheFontFoldersFollowTheDataFolders)
{
    const ScopedVariable dataHome("XDG_DATA_HOME", "/home/kid/.data");
    const ScopedVariable home("HOME", "/home/kid");
    // The middle entry is relative and has no counterpart in the expected list: relative data
    // folders are skipped.
    const ScopedVariable dataDirs("XDG_DATA_DIRS", "/opt/share:relative/share:/usr/share");
    const std::vector<std::string> expected{"/home/kid/.data/fonts", "/home/kid/.local/share/fonts",
                                            "/home/kid/.fonts", "/opt/share/fonts", "/usr/share/fonts"};
    EXPECT_EQ(FontStack::FontFolders(), expected);

    // Hides the value set above until the test ends. Guards are destroyed in reverse order, so
    // this one restores the three-entry list before dataDirs restores the original value.
    const ScopedVariable noDirs("XDG_DATA_DIRS", "");
    const std::vector<std::string> folders = FontStack::FontFolders();
    EXPECT_EQ(folders.back(), "/usr/share/fonts") << "the default data folders";
    EXPECT_EQ(folders[folders.size() - 2], "/usr/local/share/fonts");
}

TEST(FontStack, WhatIsMissingIsReportedWithItsFileFoldersAndPackage)
{
    const testing_support::TempDir folder;
    std::ofstream(folder.path() / "Plain.ttf") << "font";
    const std::vector<std::string> folders{folder.path().string()};
    // The first entry is the main font and the others are fallbacks. Plain.ttf shares the main
    // font's package, and the two emoji files share another.
    const FontFileWanted wanted[] = {
        {"Main.ttf", "/no/such/place/Main.ttf", "fonts-main"},
        {"Plain.ttf", "/no/such/place/Plain.ttf", "fonts-main"},
        {"Emoji.ttf", "/no/such/place/Emoji.ttf", "fonts-emoji"},
        {"Emoji_hint.ttf", "/no/such/place/Emoji_hint.ttf", "fonts-emoji"},
    };
    {
        // The inner block ends this capture before the second one starts, so the two runs don't
        // mix their messages.
        LogCapture log;
        const FontStack::Located found = FontStack::Locate(wanted, folders);
        EXPECT_EQ(found.main, "");
        EXPECT_EQ(found.fallbacks, std::vector<std::string>{(folder.path() / "Plain.ttf").string()});
        // With exactly one error logged, the file, known path, folder and package checked below
        // must all stand in the same message.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Main.ttf"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "/no/such/place/Main.ttf"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, folder.path().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "fonts-main"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1)
            << "one warning for the emoji package, none for the main's";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "fonts-emoji"));
    }
    // Now each package has at least one file present. Emoji.ttf is still missing, but
    // Emoji_hint.ttf is enough to keep its package from being reported.
    std::ofstream(folder.path() / "Main.ttf") << "font";
    std::ofstream(folder.path() / "Emoji_hint.ttf") << "font";
    LogCapture log;
    const FontStack::Located found = FontStack::Locate(wanted, folders);
    EXPECT_EQ(found.main, (folder.path() / "Main.ttf").string());
    const std::vector<std::string> fallbacks{(folder.path() / "Plain.ttf").string(),
                                             (folder.path() / "Emoji_hint.ttf").string()};
    EXPECT_EQ(found.fallbacks, fallbacks) << "in the order wanted";
    EXPECT_TRUE(log.Lines().empty()) << "a package with one of its files there is not missing";
}
