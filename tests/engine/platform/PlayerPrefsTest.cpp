/*
 * Drives the preference store through its static interface and compares what it answers with what
 * is in prefs.json. Changes go to disk at once, so most checks follow one path: set values, make
 * the store forget them with ReloadFromDisk, then read them back. The rest plant a file first,
 * damaged, outdated or partly valid, and check what the store keeps, logs or sets aside. Loading
 * happens on access, so a planted file has no effect until the next call to the store.
 */
#include "engine/platform/PlayerPrefs.h"
#include "PlatformTest.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

using engine::PlayerPrefs;

namespace
{
class PlayerPrefsTest : public platform_tests::PlatformTest
{
protected:
    std::filesystem::path prefsFile() const { return configDir() / "prefs.json"; }

    // Points the store at another folder and back, so the next read comes from the file.
    void ReloadFromDisk()
    {
        engine::Application::SetConfigPath((root() / "elsewhere").string());
        // This access makes the store notice the other folder and let go of its values. Without it
        // the two path changes would cancel out and the old values would stay in memory.
        PlayerPrefs::HasKey("anything");
        engine::Application::SetConfigPath(configDir().string());
    }

    std::vector<std::filesystem::path> FilesInConfig() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(configDir()))
        {
            files.push_back(entry.path().filename());
        }
        // A directory is listed in no particular order, so the names are sorted to make
        // comparisons stable.
        std::sort(files.begin(), files.end());
        return files;
    }
};
} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveAReload)
{
    PlayerPrefs::SetInt("AGE_TAG", 10);
    PlayerPrefs::SetFloat("VOLUME", 0.25f);
    // Quotes and a letter outside ASCII must survive being escaped and encoded in JSON.
    PlayerPrefs::SetString("CUSTOM_USER_ID_TAG", "élan \"quoted\"");
    PlayerPrefs::SetInt("NEGATIVE", -7);
    ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("AGE_TAG"), 10);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("CUSTOM_USER_ID_TAG"), "élan \"quoted\"");
    EXPECT_EQ(PlayerPrefs::GetInt("NEGATIVE"), -7);
}

TEST_F(PlayerPrefsTest, AWholeFloatStaysAFloat)
{
    // If 2.0 were written as 2 it would come back as an integer, and GetFloat would answer -1. The
    // GetInt check shows the type was kept.
    PlayerPrefs::SetFloat("F", 2.0f);
    ReloadFromDisk();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("F", -1.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("F", -1), -1);
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesAnswerTheDefault)
{
    PlayerPrefs::SetInt("I", 3);
    PlayerPrefs::SetString("S", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("MISSING", 42), 42);
    // Types are not converted: the stored integer 3 is not offered as 3.0, so the default comes
    // back.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("I", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("S", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSING"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("MISSING"), "");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue)
{
    PlayerPrefs::SetInt("K", 3);
    PlayerPrefs::SetString("K", "now text");
    // A key holds one value of one type, so the integer is gone once the text is set.
    EXPECT_EQ(PlayerPrefs::GetInt("K", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("K"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile)
{
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetInt("B", 2);
    PlayerPrefs::DeleteKey("A");
    ReloadFromDisk();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));

    PlayerPrefs::DeleteAll();
    ReloadFromDisk();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    // After DeleteAll the file remains and holds an empty object; it is not removed.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(prefsFile())), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFileLeft)
{
    PlayerPrefs::SetInt("AGE_TAG", 10);
    const auto document = nlohmann::json::parse(ReadFile(prefsFile()));
    EXPECT_EQ(document["AGE_TAG"], 10);
    // The file must be alone in the folder, which also rules out a leftover temporary.
    EXPECT_EQ(FilesInConfig(), std::vector<std::filesystem::path>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefusedAndLoseNothing)
{
    // Stores a good value first, so the test can tell a refused change from one that wiped the
    // entry.
    PlayerPrefs::SetFloat("F", 1.0f);
    engine::LogCapture log;
    PlayerPrefs::SetFloat("F", std::nanf(""));
    PlayerPrefs::SetFloat("F", INFINITY);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("F"), 1.0f);
    // One message for NaN and one for infinity, neither of which JSON can represent as a number.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'F'"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty)
{
    // A syntax error, two valid documents that are not objects, and an empty file: all four count
    // as unreadable.
    for (const char* contents : {"{ not json", "[1, 2, 3]", "\"text\"", ""})
    {
        WriteFile(prefsFile(), contents);
        engine::LogCapture log;
        ReloadFromDisk();
        // The store reads the planted file during this call, so the checks on the log and the
        // folder must come after it.
        EXPECT_FALSE(PlayerPrefs::HasKey("AGE_TAG")) << contents;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prefs.json")) << contents;
        EXPECT_FALSE(std::filesystem::exists(prefsFile())) << contents;

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(configDir()))
        {
            aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u) << contents;
        EXPECT_EQ(aside[0].filename().string().rfind("prefs.json.unreadable-", 0), 0u);
        EXPECT_EQ(ReadFile(aside[0]), contents);
        // Clears the folder for the next round, which again expects exactly one file set aside.
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(PlayerPrefsTest, WritesAfterACorruptFileStartAFreshOne)
{
    WriteFile(prefsFile(), "garbage");
    engine::LogCapture log;
    // This is the first access, so the store loads the garbage, moves it aside and only then
    // writes the new value.
    PlayerPrefs::SetInt("AGE_TAG", 10);
    ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("AGE_TAG"), 10);
    // The fresh prefs.json and the copy set aside.
    EXPECT_EQ(FilesInConfig().size(), 2u);
}

TEST_F(PlayerPrefsTest, EntriesOfNoPreferenceTypeAreDroppedAndTheOriginalKept)
{
    // 99999999999 is above 2147483647, the highest 32-bit integer, so it is dropped rather than
    // cut down to fit. Lists and booleans are not preference types.
    WriteFile(prefsFile(), R"({"GOOD": 5, "LIST": [1], "FLAG": true, "TOO_BIG": 99999999999, "TEXT": "t"})");
    engine::LogCapture log;
    ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("GOOD"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("TEXT"), "t");
    EXPECT_FALSE(PlayerPrefs::HasKey("LIST"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FLAG"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TOO_BIG"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'LIST'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'TOO_BIG'"));

    PlayerPrefs::Save();
    const auto saved = nlohmann::json::parse(ReadFile(prefsFile()));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"GOOD": 5, "TEXT": "t"})"));
    // The rewritten file has lost three entries, so the second file, the original set aside, is
    // what still holds them.
    EXPECT_EQ(FilesInConfig().size(), 2u);
}

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedKeptInMemoryAndRetriedBySave)
{
    // A plain file where the folder should be: no write can succeed, whatever the privileges.
    const auto blocked = root() / "blocked";
    WriteFile(blocked, "a file, not a folder");
    engine::Application::SetConfigPath(blocked.string());
    engine::LogCapture log;
    PlayerPrefs::SetInt("B", 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (blocked / "prefs.json").string()));
    // The failed write does not undo the change: the value stays readable and still counts as
    // unsaved.
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);

    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    // With a real folder in place, Save tries again and succeeds without the value being set a
    // second time.
    PlayerPrefs::Save();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(blocked / "prefs.json")), nlohmann::json::parse(R"({"B": 2})"));
}

TEST_F(PlayerPrefsTest, SaveWithNothingUnsavedWritesNothing)
{
    PlayerPrefs::SetInt("A", 1);
    // Changes the file behind the store's back as a marker: the store still holds 1, so a needless
    // write would turn the 5 back into 1.
    WriteFile(prefsFile(), R"({"A": 5})");
    PlayerPrefs::Save();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(prefsFile())), nlohmann::json::parse(R"({"A": 5})"));
}

// 1e39 does not fit a float: it would load as infinity, which SetFloat itself never stores.
TEST_F(PlayerPrefsTest, AFloatBeyondFloatsRangeIsRefusedOnLoad)
{
    WriteFile(prefsFile(), R"({"big": 1e39, "fine": 0.5})");
    ReloadFromDisk();
    // Only the entry that does not fit is dropped; its neighbour 0.5 still loads, so one bad
    // number does not cost the whole file.
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("big", 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fine"), 0.5f);
}

// The temporary file's name is easy to guess: a link planted there must not redirect the write.
TEST_F(PlayerPrefsTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed)
{
    const std::filesystem::path victim = root() / "victim.txt";
    WriteFile(victim, "precious");
    // The fixture does not create the config folder, and the link needs it to exist.
    std::filesystem::create_directories(configDir());
    std::filesystem::create_symlink(victim, engine::AtomicFile::TemporaryPath(prefsFile().string()));
    // The write has to deal with the link at its temporary name and still succeed, which the
    // reload below confirms.
    PlayerPrefs::SetInt("AGE_TAG", 10);
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(std::filesystem::symlink_status(prefsFile()).type(), std::filesystem::file_type::regular);
    // Reads the value back from the file, so an answer from memory can't hide a failed write.
    ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("AGE_TAG"), 10);
}

TEST_F(PlayerPrefsTest, TemporaryFilesOfEndedProcessesAreRemovedOnLoad)
{
    const std::string stale = prefsFile().string() + ".tmp-2147483";
    WriteFile(stale, "{}");
    ReloadFromDisk();
    // The clean-up is part of loading, and ReloadFromDisk ends before the store has read this
    // folder again; this access sets it off.
    PlayerPrefs::HasKey("anything");
    EXPECT_FALSE(std::filesystem::exists(stale));
}
