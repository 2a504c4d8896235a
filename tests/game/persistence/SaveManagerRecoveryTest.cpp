/*
 * Checks what SaveManager::Create does when the save file can't be read: it keeps the bytes under
 * another name, tries the backup, and starts a new record if that fails too. The parameterised
 * tests run once for each kind of damage and place their files before Create, because that is when
 * the file is read. They then compare the record, the folder and the captured log. The other tests
 * cover milder trouble, where extra bytes, a failed save or one wrong member must not cost the
 * player the whole record.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace persistence_testing;
using engine::LogCapture;
using engine::LogLevel;

namespace
{
// The bytes of the one file set aside as unreadable.
std::string SetAsideBytes(const std::filesystem::path& folder)
{
    std::string bytes;
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // Only the start of the name is compared, so the test does not depend on what follows it.
        if (entry.path().filename().string().starts_with("save.bin.unreadable-"))
        {
            bytes = ReadFile(entry.path());
            ++found;
        }
    }
    // A fatal ASSERT can't be used in a function that returns a value, so a wrong count is
    // recorded here and the caller goes on with the bytes of the last match, or none.
    EXPECT_EQ(found, 1);
    return bytes;
}
} // namespace

struct BrokenFile
{
    const char* fixture;
    const char* reason;
};

// PersistenceTest is already a test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in testing::Test as a second base.
class UnreadableSaveTest : public PersistenceTest, public testing::WithParamInterface<BrokenFile>
{
protected:
    void PlaceBroken()
    {
        std::filesystem::copy_file(FixturePath(std::string("broken/") + GetParam().fixture), savePath());
    }
    void PlaceGoodBackup()
    {
        std::filesystem::copy_file(FixturePath("golden.bin"), dataDir() / "save.bin.bak");
    }
};

TEST_P(UnreadableSaveTest, IsSetAsideAndTheBackupLoaded)
{
    PlaceBroken();
    PlaceGoodBackup();
    // Read before Create, which puts another record at the save path.
    const std::string brokenBytes = ReadFile(savePath());
    LogCapture log;
    SaveManager::Create();

    // The coins tell which source was used: 1234 comes from golden.bin, while a new record has
    // 300.
    EXPECT_EQ(record().coins, 1234);
    EXPECT_EQ(record().MissionBaseList.missions.size(), 2u);
    EXPECT_EQ(SetAsideBytes(dataDir()), brokenBytes);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept the unreadable file as"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loaded the backup"));

    // The backup's record is the save file again, so the next start finds it.
    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 1234);
}

TEST_P(UnreadableSaveTest, WithoutABackupStartsANewRecord)
{
    PlaceBroken();
    const std::string brokenBytes = ReadFile(savePath());
    LogCapture log;
    SaveManager::Create();

    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(record().MissionBaseList.missions.size(), 2u);
    EXPECT_EQ(SetAsideBytes(dataDir()), brokenBytes);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting a new player record"));
    EXPECT_TRUE(SaveFileExists());
}

TEST_P(UnreadableSaveTest, WithAnUnreadableBackupStartsANewRecord)
{
    PlaceBroken();
    // The backup is broken in its own way, so the log must give the reason for the backup as well
    // as the choice of a new record.
    std::filesystem::copy_file(FixturePath("broken/empty.bin"), dataDir() / "save.bin.bak");
    LogCapture log;
    SaveManager::Create();

    EXPECT_EQ(record().coins, 300);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't be read either: the file is empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting a new player record"));
}

// Each reason is a part of the logged text, so the wording around it may change but these words
// may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveTest,
    testing::Values(BrokenFile{"empty.bin", "the file is empty"},
                    BrokenFile{"cut-prefix.bin", "ends inside the length prefix"},
                    BrokenFile{"cut-text.bin", "the file is cut short"},
                    BrokenFile{"invalid-json.bin", "not valid JSON"},
                    BrokenFile{"not-an-object.bin", "is not an object"},
                    BrokenFile{"bad-date.bin", "'14/06/2025 09:30:15' does not match yyyy-MM-dd HH:mm:ss"},
                    BrokenFile{
                        "mismatched-dictionary.bin",
                        "there are 2 keys and 1 values after deserialization. Make sure that both key and "
                        "value types are serializable."},
                    BrokenFile{"repeated-keys.bin", "the key 'Kart' appears more than once"}),
    [](const testing::TestParamInfo<BrokenFile>& caseInfo)
    {
        // Test names may hold only letters, digits and underscores, so the extension and the
        // dashes go: "cut-prefix.bin" becomes "cutprefix".
        std::string name = caseInfo.param.fixture;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

class SaveManagerRecoveryTest : public PersistenceTest
{
};

TEST_F(SaveManagerRecoveryTest, BytesAfterTheTextAreIgnored)
{
    std::filesystem::copy_file(FixturePath("golden-with-tail.bin"), savePath());
    LogCapture log;
    SaveManager::Create();
    EXPECT_EQ(record().coins, 1234);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveManagerRecoveryTest, AFailedSaveLeavesTheLastGoodFileReadable)
{
    SaveManager::Create();
    record().coins = 777;
    ASSERT_TRUE(manager().Save());
    BlockWritesTo(savePath());
    record().coins = 1;
    LogCapture log;
    EXPECT_TRUE(manager().Save());
    // Save answers true because it only hands the record over for writing. The failed write shows
    // in the answer of FlushSaves and in the log.
    EXPECT_FALSE(manager().FlushSaves());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't save the player record"));

    Restart();
    SaveManager::Create();
    // 777 was the last value written, so finding it shows that the failed save of 1 did not damage
    // the file.
    EXPECT_EQ(record().coins, 777);
}

// A member of the wrong form costs that member only: the rest of the file loads and nothing is set aside.
TEST_F(SaveManagerRecoveryTest, AMemberOfTheWrongFormTakesANewRecordsValue)
{
    std::filesystem::copy_file(FixturePath("broken/wrong-type.bin"), savePath());
    LogCapture log;
    SaveManager::Create();
    EXPECT_EQ(record().coins, 300);
    EXPECT_TRUE(record().isMusicOn);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "'coins' is not a 32-bit integer; 'coins' keeps a new record's value"));
    EXPECT_FALSE(log.Contains("kept the unreadable file"));
}
