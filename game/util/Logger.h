#pragma once
// The game's sink for diagnostic texts that are not errors ("Error: no baked head assigned", catalogue and
// localization notes). They reach the engine log at debug level, so they stay quiet unless a developer
// or a test lowers the log's minimum level.
#include <string_view>

class Logger
{
public:
    static void Log(std::string_view message);
    static void Log(std::string_view category, std::string_view message);
};
