/*
 * Passes save jobs through a single pending slot to one worker thread, which the first Write
 * starts. The slot, the flags and the counters are shared under m_Mutex, and m_Changed wakes both
 * the worker and those waiting for it to go idle.
 */
#include "game/persistence/SaveWriter.h"

SaveWriter::SaveWriter(WriteFunction write) : m_WriteFunction(std::move(write)) {}

SaveWriter::~SaveWriter()
{
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Pending && !m_Busy; });
        m_Stopping = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
}

void SaveWriter::Write(std::filesystem::path path, std::string bytes)
{
    {
        std::lock_guard lock(m_Mutex);
        if (m_Pending)
        {
            ++m_Coalesced;
        }
        // If B and then C arrive while A is being written, C replaces B: two writes are done and
        // one is coalesced.
        m_Pending = Job{std::move(path), std::move(bytes)};
        if (!m_Thread.joinable())
        {
            m_Thread = std::thread(&SaveWriter::Run, this);
        }
    }
    m_Changed.notify_all();
}

bool SaveWriter::Flush()
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_Pending && !m_Busy; });
    return m_LastSucceeded;
}

int SaveWriter::writesDone() const
{
    std::lock_guard lock(m_Mutex);
    return m_Done;
}

int SaveWriter::writesCoalesced() const
{
    std::lock_guard lock(m_Mutex);
    return m_Coalesced;
}

void SaveWriter::Run()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Pending || m_Stopping; });
        if (!m_Pending)
        {
            return;
        }
        const Job job = std::move(*m_Pending);
        // Moving from the job leaves the optional engaged, so it must be emptied explicitly.
        // Setting m_Busy under the same lock keeps Flush from seeing an idle writer in between.
        m_Pending.reset();
        m_Busy = true;
        lock.unlock();
        const bool succeeded = m_WriteFunction(job.path, job.bytes);
        lock.lock();
        m_Busy = false;
        m_LastSucceeded = succeeded;
        ++m_Done;
        m_Changed.notify_all();
    }
}
