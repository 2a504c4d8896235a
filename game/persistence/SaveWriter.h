#pragma once
// Puts the save file's bytes on disk off the main thread, so that a save never holds up a frame. Writes are
// made one at a time in the order they were handed over; bytes handed over while a write is in flight wait,
// and newer bytes replace them (the last save wins, the ones between are never written). Destroying the
// writer waits for the last write.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class SaveWriter
{
public:
    // Writes the bytes to the path; false when they could not be written (the writer logs why).
    using WriteFunction = std::function<bool(const std::filesystem::path&, const std::string&)>;

    explicit SaveWriter(WriteFunction write);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Write(std::filesystem::path path, std::string bytes);
    // Waits until every write handed over is done; false when the last one failed.
    bool Flush();

    // Writes made, and writes dropped because newer bytes replaced them before they started.
    int writesDone() const;
    int writesCoalesced() const;

private:
    struct Job
    {
        std::filesystem::path path;
        std::string bytes;
    };

    void Run();

    WriteFunction m_WriteFunction;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::optional<Job> m_Pending;
    bool m_Busy = false;
    bool m_Stopping = false;
    bool m_LastSucceeded = true;
    int m_Done = 0;
    int m_Coalesced = 0;
    std::thread m_Thread;
};
