/*
 * Checks on the real disk that a write replaces a file completely or leaves nothing behind, that a
 * file moved aside keeps its contents, and that old temporaries are cleared. Each test works under
 * the folder root() gives it and inspects that folder afterwards, because a true or false result
 * would not reveal a stray temporary or a changed link target.
 */
#include "engine/platform/AtomicFile.h"
#include "PlatformTest.h"

#include <gtest/gtest.h>

using engine::AtomicFile;

namespace
{
class AtomicFileTest : public platform_tests::PlatformTest
{
};
} // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesOnlyIt)
{
    const auto path = root() / "atomic" / "file.txt";
    // The old text is longer than the new one on purpose: overwriting in place without truncating
    // would leave a tail after "new".
    WriteFile(path, "old contents that are longer");
    ASSERT_TRUE(AtomicFile::Write(path.string(), "new"));
    EXPECT_EQ(ReadFile(path), "new");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    {
        files.push_back(entry.path());
    }
    // Comparing the whole listing also catches a temporary left beside the file.
    EXPECT_EQ(files, std::vector<std::filesystem::path>{path});
}

TEST_F(AtomicFileTest, AFolderThatDoesNotExistIsLoggedAndNothingIsCreated)
{
    engine::LogCapture log;
    const auto path = root() / "no" / "such" / "file.txt";
    EXPECT_FALSE(AtomicFile::Write(path.string(), "x"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
    // Looks at the topmost missing folder, so creating even part of the path fails the test.
    EXPECT_FALSE(std::filesystem::exists(root() / "no"));
}

TEST_F(AtomicFileTest, MoveAsideKeepsTheContentsUnderATimestampedName)
{
    const auto path = root() / "prefs.json";
    WriteFile(path, "first");
    const std::string first = AtomicFile::MoveAside(path.string(), "unreadable");
    WriteFile(path, "second");
    const std::string second = AtomicFile::MoveAside(path.string(), "unreadable");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Both moves use the same path and tag moments apart; equal names would make the second
    // replace the first copy.
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind(path.string() + ".unreadable-", 0), 0u);
    EXPECT_EQ(ReadFile(first), "first");
    EXPECT_EQ(ReadFile(second), "second");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The temporary file's name is easy to guess: a link planted there would have its target overwritten and
// the file itself become the link.
TEST_F(AtomicFileTest, ALinkAtTheTemporaryNameIsNeverFollowed)
{
    const auto path = root() / "file.txt";
    const auto victim = root() / "victim.txt";
    WriteFile(victim, "precious");
    std::filesystem::create_symlink(victim, AtomicFile::TemporaryPath(path.string()));
    ASSERT_TRUE(AtomicFile::Write(path.string(), "record"));
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(ReadFile(path), "record");
    // symlink_status does not follow links, so a link left at the path would show up here.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::regular);
}

TEST_F(AtomicFileTest, OnlyTemporaryFilesOfEndedProcessesCountAsStale)
{
    const auto path = root() / "file.txt";
    const std::string base = path.string() + ".tmp-";
    // Process 1 is running, "x1" is not a number and "" holds no digits, so of these four only
    // "2147483" may be removed.
    for (const char* suffix : {"2147483", "1", "x1", ""})
    {
        WriteFile(base + suffix, "left");
    }
    WriteFile(path.string() + ".tmp-2147483.bak", "not of our naming");
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(path.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(base + "2147483"));
    for (const char* kept : {"1", "x1", "", "2147483.bak"})
    {
        EXPECT_TRUE(std::filesystem::exists(base + kept)) << kept;
    }
}
