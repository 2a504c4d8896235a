/*
 * Both overloads end in the engine's debug log; a category becomes a prefix, as in "Shop: loaded".
 */
#include "game/util/Logger.h"

#include "engine/core/Log.h"

#include <string>

void Logger::Log(std::string_view message)
{
    engine::Log::Debug(message);
}

void Logger::Log(std::string_view category, std::string_view message)
{
    engine::Log::Debug(std::string(category) + ": " + std::string(message));
}
