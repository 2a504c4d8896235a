/*
 * Filters log lines by level and sends them to the installed sink or, without one, to standard
 * error. The sink and the minimum level are process-wide state that Write reads on each call.
 * LogCapture swaps both for its lifetime and puts them back, so nested captures must end in the
 * reverse order of their making.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine
{
namespace
{
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}

LogLevel& CurrentMinimum()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

} // namespace

// Background work (the save writer) logs too; one line is written at a time.
void Log::Write(LogLevel level, std::string_view message)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (level < CurrentMinimum())
    {
        return;
    }
    if (CurrentSink())
    {
        // Runs with the mutex held, so a sink must not log: the mutex is not recursive.
        CurrentSink()(level, message);
        return;
    }
    // The view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level)
{
    CurrentMinimum() = level;
}

LogLevel Log::MinimumLevel()
{
    return CurrentMinimum();
}

Log::Sink Log::SetSink(Sink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

LogCapture::LogCapture(bool echo) : m_PreviousLevel(Log::MinimumLevel()), m_Echo(echo)
{
    // m_PreviousLevel has already been read, so lowering the level to Debug lets every line
    // through without losing the old value.
    Log::SetMinimumLevel(LogLevel::Debug);
    m_PreviousSink = Log::SetSink(
        [this](LogLevel level, std::string_view message)
        {
            m_Lines.push_back({level, std::string(message)});
            // With a previous level of Info, a Debug line is stored but not echoed.
            if (!m_Echo || level < m_PreviousLevel)
            {
                return;
            }
            if (m_PreviousSink)
            {
                m_PreviousSink(level, message);
                return;
            }
            std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(message.size()),
                         message.data());
        });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(m_PreviousSink));
    Log::SetMinimumLevel(m_PreviousLevel);
}

// An empty fragment is found in any line, so it answers true once something was captured.
bool LogCapture::Contains(std::string_view fragment) const
{
    for (const Line& line : m_Lines)
    {
        if (line.message.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    for (const Line& line : m_Lines)
    {
        if (line.level == level && line.message.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int count = 0;
    for (const Line& line : m_Lines)
    {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

} // namespace engine
