#pragma once
// The record of everything the analytics channels report: one JSON object per line, appended to
// "analytics.jsonl" in the data folder, where a parent can read it. Each line holds the time (UTC), the
// channel, the event name or user property, its parameters, and the child-directed and limited-tracking
// flags in force. When the file would pass "analyticsLogMaxBytes" it becomes "analytics.1.jsonl" (replacing
// the older one) and a new file starts. The setting "analyticsEnabled" false records and sends nothing.
// A line that was recorded also goes to the collector, which sends it only when an address is configured.
#include "engine/assets/Json.h"

#include <string>

class AnalyticsEventLog
{
public:
    static constexpr const char* k_FileName = "analytics.jsonl";
    static constexpr const char* k_RotatedFileName = "analytics.1.jsonl";
    static constexpr long k_DefaultMaxBytes = 1024 * 1024;

    static std::string filePath();
    static std::string rotatedFilePath();
    static bool enabled();

    // `fields` names what happened ({"event": ..., "parameters": ...} or {"userProperty": ..., "value":
    // ...}).
    static void Record(const std::string& channel, const engine::Json& fields);

private:
    static void Append(const std::string& line);
};
