/*
 * Checks that SaveWriter keeps the order of writes, replaces a waiting write with a newer one,
 * reports failures through Flush and finishes its work before it is destroyed. HeldWrites takes
 * the place of the disk and blocks the writer inside the first write, so a test can queue more at
 * a known moment before it calls Release. The last test follows a run of saves through SaveManager
 * to a real file.
 */
#include "PersistenceTest.h"

#include "game/persistence/SaveWriter.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace persistence_testing;
using testing::ElementsAre;

namespace
{
// A write function that records what it was given and holds the first write until the test releases it.
class HeldWrites
{
public:
    // The returned function keeps a pointer to this object, so the object must outlive the writer.
    // The tests declare it first for that reason.
    SaveWriter::WriteFunction Function()
    {
        return [this](const std::filesystem::path&, const std::string& bytes)
        {
            std::unique_lock lock(m_Mutex);
            m_Written.push_back(bytes);
            m_Changed.notify_all();
            // Waiting gives up the mutex, so the test thread can look at m_Written and call
            // Release meanwhile. Once released, later writes pass straight through.
            m_Changed.wait(lock, [this] { return m_Released; });
            return bytes != "fails";
        };
    }

    void WaitUntilFirstStarted()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Written.empty(); });
    }

    void Release()
    {
        const std::lock_guard lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }

    std::vector<std::string> written()
    {
        const std::lock_guard lock(m_Mutex);
        return m_Written;
    }

private:
    // Guards m_Written and m_Released, which the test and the writing thread share. m_Changed
    // signals a change of either.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::string> m_Written;
    bool m_Released = false;
};
} // namespace

TEST(SaveWriter, WritesInOrderAndCoalescesWhatWaitsBehindAWriteInFlight)
{
    HeldWrites writes;
    SaveWriter writer(writes.Function());
    writer.Write("save.bin", "first");
    // Without this wait "first" could still be queued when "second" arrives and be replaced by it.
    writes.WaitUntilFirstStarted();
    writer.Write("save.bin", "second");
    writer.Write("save.bin", "third");
    writes.Release();
    EXPECT_TRUE(writer.Flush());
    EXPECT_THAT(writes.written(), ElementsAre("first", "third"));
    // Of three requests, "third" took the place of the waiting "second", which leaves two writes
    // and one coalesced.
    EXPECT_EQ(writer.writesDone(), 2);
    EXPECT_EQ(writer.writesCoalesced(), 1);
}

TEST(SaveWriter, FlushReportsWhetherTheLastWriteSucceeded)
{
    HeldWrites writes;
    writes.Release();
    SaveWriter writer(writes.Function());
    writer.Write("save.bin", "fails");
    EXPECT_FALSE(writer.Flush());
    writer.Write("save.bin", "good");
    EXPECT_TRUE(writer.Flush());
}

// Quitting (destroying the writer) waits for the write in flight and the one behind it.
TEST(SaveWriter, DestroyingWaitsForTheLastWrite)
{
    HeldWrites writes;
    {
        SaveWriter writer(writes.Function());
        writer.Write("save.bin", "first");
        writes.WaitUntilFirstStarted();
        writer.Write("save.bin", "last");
        // The writer's destructor blocks this thread until both writes are through, so the release
        // has to come from another thread.
        std::thread release([&writes] { writes.Release(); });
        release.detach();
    }
    EXPECT_THAT(writes.written(), ElementsAre("first", "last"));
}

class SaveManagerWritingTest : public PersistenceTest
{
};

// The game's own manager: the last of many saves is the file after the manager ends, as at quitting.
TEST_F(SaveManagerWritingTest, TheLastSaveIsOnDiskWhenTheManagerEnds)
{
    SaveManager::Create();
    for (int coins = 301; coins <= 400; ++coins)
    {
        record().coins = coins;
        manager().Save();
    }
    // This counts requests, not writes, so coalescing does not lower it.
    EXPECT_EQ(manager().savesRequested(), 101) << "the new record, then the hundred";
    engine::Engine::Reset();
    std::string error;
    const std::optional<std::string> text = SaveFile::Decode(ReadFile(savePath()), error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_NE(text->find(R"("coins":400,)"), std::string::npos) << *text;
}
