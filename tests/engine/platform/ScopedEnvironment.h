/*
 * Set records what a variable held the first time it touches that name, and the destructor replays
 * those records when the object goes out of scope.
 */
#pragma once
// Sets or unsets environment variables for one test and puts the old values back afterwards.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace platform_tests
{

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_Saved)
        {
            // An empty optional marks a variable that did not exist before, so it is removed
            // again, not left behind as an empty string.
            if (value.has_value())
            {
                ::setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                ::unsetenv(name.c_str());
            }
        }
    }

    // An empty optional unsets the variable.
    void Set(const std::string& name, const std::optional<std::string>& value)
    {
        // The first Set of a name does the saving. Going from x to y and then to z still restores
        // x.
        if (!m_Saved.contains(name))
        {
            const char* old = std::getenv(name.c_str());
            m_Saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value.has_value())
        {
            ::setenv(name.c_str(), value->c_str(), 1);
        }
        else
        {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_Saved;
};

} // namespace platform_tests
