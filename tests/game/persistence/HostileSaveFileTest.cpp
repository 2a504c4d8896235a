/*
 * Puts bad files where the save record, its backup or its temporary file belong, starts the save
 * manager and checks what it loads, logs and leaves on disk. The parameterized cases each plant
 * one kind of unreadable save.bin and run it with and without a backup; the other tests cover a
 * missing save.bin and leftovers of interrupted writes. Files have to be in place before
 * SaveManager::Create, which does the loading and the cleaning up. Coins tell where a record came
 * from: 1234 means the golden fixture and 300 a new player. Restart followed by another Create
 * shows what lasted on disk.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace persistence_testing;
using engine::LogCapture;
using engine::LogLevel;

namespace
{
// The names of the files set aside as unreadable.
std::vector<std::string> SetAside(const std::filesystem::path& folder, const std::string& prefix)
{
    // Looks at names alone and never opens or follows an entry, so a pipe, link or folder that was
    // set aside is counted like a file. Subfolders are not searched.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename().string().starts_with(prefix))
        {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Deep(2) gives {"coins":5,"a":[[]],"b":1,"c":2}. The brackets balance, so the text is valid JSON
// and its depth is the one reason to refuse it.
std::string Deep(int levels)
{
    return R"({"coins":5,"a":)" + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + R"(,"b":1,"c":2})";
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes are written when this returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

// One bad save.bin: `make` plants it at the given path, `message` is a part of the error that must
// be logged, and `keptAsideAs` is the type the entry must still have after it is set aside.
struct HostileFile
{
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
    std::filesystem::file_type keptAsideAs;
};

class HostileSaveFileTest : public PersistenceTest, public testing::WithParamInterface<HostileFile>
{
};

// Each start must end (no read that blocks or never finishes), keep the file aside as it was and carry on
// with the backup.
TEST_P(HostileSaveFileTest, IsSetAsideAndTheBackupLoads)
{
    GetParam().make(savePath());
    // The backup is a good file, so whatever goes wrong in this test comes from save.bin.
    std::filesystem::copy_file(FixturePath("golden.bin"), dataDir() / "save.bin.bak");
    LogCapture log;
    SaveManager::Create();

    // 1234 can only come from the backup; a new record would have 300.
    EXPECT_EQ(record().coins, 1234);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    const std::vector<std::string> aside = SetAside(dataDir(), "save.bin.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    // symlink_status looks at the entry itself. With status, the link to /dev/zero would report
    // the device it leads to and not the link that has to be kept.
    EXPECT_EQ(std::filesystem::symlink_status(dataDir() / aside.front()).type(), GetParam().keptAsideAs);
    EXPECT_EQ(std::filesystem::status(savePath()).type(), std::filesystem::file_type::regular);

    // The recovery has to last: a second start must reach the same coins.
    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 1234);
}

TEST_P(HostileSaveFileTest, WithoutABackupStartsANewRecord)
{
    GetParam().make(savePath());
    LogCapture log;
    SaveManager::Create();
    EXPECT_EQ(record().coins, 300);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    EXPECT_EQ(SetAside(dataDir(), "save.bin.unreadable-").size(), 1u);
}

// The `make` functions return void because ASSERT_EQ, used for the pipe, needs that. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSaveFileTest,
    testing::Values(HostileFile{"Fifo",
                                [](const std::filesystem::path& path)
                                { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                                "it is not a regular file", std::filesystem::file_type::fifo},
                    HostileFile{"LinkToDevZero",
                                [](const std::filesystem::path& path)
                                { std::filesystem::create_symlink("/dev/zero", path); },
                                "it is not a regular file", std::filesystem::file_type::symlink},
                    HostileFile{"Folder",
                                [](const std::filesystem::path& path)
                                { std::filesystem::create_directory(path); },
                                "it is not a regular file", std::filesystem::file_type::directory},
                    HostileFile{"Huge",
                                [](const std::filesystem::path& path)
                                {
                                    // resize_file needs an existing file, hence the empty write
                                    // first. The size becomes 16 * 1,048,576 + 1 = 16,777,217
                                    // bytes, the smallest one over the limit, without writing that
                                    // much data from here.
                                    WriteBytes(path, "");
                                    std::filesystem::resize_file(path, (size_t{16} << 20) + 1);
                                },
                                "it is larger than 16 MiB", std::filesystem::file_type::regular},
                    HostileFile{"NestedDeeply",
                                [](const std::filesystem::path& path)
                                { WriteBytes(path, SaveFile::Encode(Deep(100000))); },
                                "nested deeper than 100 levels", std::filesystem::file_type::regular}),
    [](const testing::TestParamInfo<HostileFile>& caseInfo) { return std::string(caseInfo.param.name); });

class MissingSaveFileTest : public PersistenceTest
{
};

// Without save.bin the backup is the progress: a new record would replace it at its second save.
TEST_F(MissingSaveFileTest, AReadableBackupIsLoadedAndWrittenBack)
{
    // Only the backup is put in place; the absence of save.bin is the case under test.
    const std::filesystem::path backup = dataDir() / "save.bin.bak";
    std::filesystem::copy_file(FixturePath("golden.bin"), backup);
    LogCapture log;
    SaveManager::Create();
    EXPECT_EQ(record().coins, 1234);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save.bin is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loaded the backup"));
    // Recovering must leave the backup byte for byte as it was, since it was the one good copy
    // when the start began.
    EXPECT_EQ(ReadFile(backup), ReadFile(FixturePath("golden.bin")));

    // Follows the backup through two saves. The first puts 1300 in save.bin; the second puts 1301
    // there and moves 1300 to the backup. Without the wait, the second save could overtake the
    // first, and 1300 would never reach the disk.
    record().coins = 1300;
    manager().Save();
    WaitForSaves(); // two saves far apart, so that each is written
    record().coins = 1301;
    manager().Save();
    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 1301);
    std::string error;
    // Decodes the backup directly, because loading through the manager would show save.bin's 1301
    // instead.
    const std::optional<std::string> text = SaveFile::Decode(ReadFile(backup), error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_NE(text->find(R"("coins":1300)"), std::string::npos) << *text;
}

TEST_F(MissingSaveFileTest, AnUnreadableBackupIsSetAsideAndANewRecordStarts)
{
    const std::filesystem::path backup = dataDir() / "save.bin.bak";
    std::filesystem::copy_file(FixturePath("broken/invalid-json.bin"), backup);
    LogCapture log;
    SaveManager::Create();
    EXPECT_EQ(record().coins, 300);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't be read either"));
    // The backup is set aside under its own prefix, which the search for "save.bin.unreadable-" in
    // the tests above would not match.
    EXPECT_EQ(SetAside(dataDir(), "save.bin.bak.unreadable-").size(), 1u);
}

class StaleTemporaryFileTest : public PersistenceTest
{
};

// A kill between writing the temporary file and renaming it leaves it behind; the next start removes it.
TEST_F(StaleTemporaryFileTest, OnesOfEndedProcessesAreRemovedAtStart)
{
    // The suffix after ".tmp-" is a process id. 2147483 stands for a process that has ended, and 1
    // is running on any Unix system. This process's own id must count as left over too: it has
    // written nothing yet at this start, so the file comes from an earlier process with the same
    // id. "notes" is no id and must stay.
    const std::string base = savePath().string() + ".tmp-";
    for (const std::string& pid : {std::string("2147483"), std::to_string(::getpid())})
    {
        WriteBytes(base + pid, "left over");
    }
    WriteBytes(base + "1", "a running process's");
    WriteBytes(base + "notes", "not ours");
    LogCapture log;
    SaveManager::Create();
    EXPECT_FALSE(std::filesystem::exists(base + "2147483"));
    EXPECT_FALSE(std::filesystem::exists(base + std::to_string(::getpid())));
    EXPECT_TRUE(std::filesystem::exists(base + "1"));
    EXPECT_TRUE(std::filesystem::exists(base + "notes"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "left by a write that was cut short"));
}

// The temporary file's name is easy to guess: a link planted there must not redirect the record.
TEST_F(StaleTemporaryFileTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed)
{
    // The manager starts and its writes finish before the link is planted; otherwise a write still
    // under way could meet the link, and the save under test would not.
    SaveManager::Create();
    const std::filesystem::path victim = dataDir() / "victim.txt";
    WriteBytes(victim, "precious");
    WaitForSaves();
    std::filesystem::create_symlink(victim, engine::AtomicFile::TemporaryPath(savePath().string()));
    record().coins = 555;
    manager().Save();
    // The planted link must not make the save fail either: the record still has to be written.
    EXPECT_TRUE(manager().FlushSaves());
    EXPECT_EQ(ReadFile(victim), "precious");
    // If the link itself were renamed into place, save.bin would be a link to the victim file.
    EXPECT_EQ(std::filesystem::symlink_status(savePath()).type(), std::filesystem::file_type::regular);
    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 555);
}
