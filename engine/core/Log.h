#pragma once
// The engine's diagnostic sink. Lines go to standard error; tests install a capture to read them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped before they reach any sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Replaces the sink and answers the one it replaced; an empty function restores standard error.
    static Sink SetSink(Sink sink);
    static const char* LevelName(LogLevel level);
};

// Collects log lines while alive and restores the previous sink afterwards. With `echo`, the lines the
// previous minimum level lets through also go on where they went before (the previous sink or standard
// error).
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<Line> m_Lines;
    Log::Sink m_PreviousSink;
    LogLevel m_PreviousLevel;
    bool m_Echo;
};

} // namespace engine
