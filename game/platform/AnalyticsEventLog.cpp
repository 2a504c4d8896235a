/*
 * Records one analytics event at a time as a line of JSON on disk and then hands the same object
 * to the collector. Record checks the setting, builds the line and passes its text to Append,
 * which first moves a full file aside and then adds the line. No file stays open between calls:
 * each append opens, writes and flushes.
 */
#include "game/platform/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/platform/AnalyticsCollector.h"
#include "game/platform/LocalAnalyticsFacility.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace
{
// "2026-12-25T12:52:39.123Z".
std::string UtcTimestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1766667159123 ms gives 123. The padding
    // below turns 7 into "007", so timestamps keep one width and sort as text.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis
         << 'Z';
    return text.str();
}
} // namespace

std::string AnalyticsEventLog::filePath()
{
    return engine::Application::persistentDataPath() + "/" + k_FileName;
}

std::string AnalyticsEventLog::rotatedFilePath()
{
    return engine::Application::persistentDataPath() + "/" + k_RotatedFileName;
}

bool AnalyticsEventLog::enabled()
{
    return engine::Settings::GetBool("analyticsEnabled", true);
}

void AnalyticsEventLog::Record(const std::string& channel, const engine::Json& fields)
{
    if (!enabled())
    {
        return;
    }
    engine::Json line = {{"time", UtcTimestamp()}, {"channel", channel}};
    line.update(fields);
    // Both flags are set after the merge, so a field of the same name can't replace them.
    line["childDirected"] = PlayerPrivacySettings::AdsForChildrenSetting();
    line["limitedTracking"] = LocalAnalyticsFacility::limitUserTracking();
    // The text must be taken before the next call moves the object away.
    Append(line.dump());
    AnalyticsCollector::Instance().Queue(std::move(line));
}

void AnalyticsEventLog::Append(const std::string& line)
{
    const std::string path = filePath();
    const long maxBytes = engine::Settings::GetInt("analyticsLogMaxBytes", k_DefaultMaxBytes);
    std::error_code error;
    // With an error code a missing file doesn't throw; it just skips rotation. An empty file isn't
    // rotated either, so a single line longer than the limit is still written. With a limit of
    // 1048576, a file of 1048000 bytes takes a line of 575 (plus the line break), but one of 576
    // rotates it.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > 0 && static_cast<long>(size + line.size() + 1) > maxBytes)
    {
        // If the rename fails, the line below still goes to the old file, which then grows past
        // the limit.
        std::filesystem::rename(path, rotatedFilePath(), error);
        if (error)
        {
            engine::Log::Error("Analytics: can't rotate " + path + ": " + error.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << line << '\n';
    // A failed open or write leaves the stream in a failed state, so this one check covers them as
    // well as the flush.
    if (!file.flush())
    {
        engine::Log::Error("Analytics: can't write to " + path);
    }
}
