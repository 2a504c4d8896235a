/*
 * Checks how the locale is chosen and brought into the form language_REGION. An override comes
 * first, then the environment variables in a fixed order, then en_US; the chosen text passes
 * through the same normalization whichever source it came from.
 */
#include "engine/platform/DeviceLocale.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

using engine::DeviceLocale;
using platform_tests::ScopedEnvironment;

TEST(DeviceLocale, NormalizesEnvironmentValues)
{
    // The encoding after "." and the modifier after "@" are cut off, and "-" becomes "_". "C",
    // "POSIX" and empty text name no language, so they give en_US.
    const std::pair<const char*, const char*> cases[] = {
        {"it_IT.UTF-8", "it_IT"},
        {"de_DE@euro", "de_DE"},
        {"fr_FR.ISO-8859-1@euro", "fr_FR"},
        {"pt-BR", "pt_BR"},
        {"es", "es"},
        {"C", "en_US"},
        {"C.UTF-8", "en_US"},
        {"POSIX", "en_US"},
        {"", "en_US"},
    };
    for (const auto& [value, expected] : cases)
    {
        EXPECT_EQ(DeviceLocale::Normalize(value), expected) << value;
    }
}

TEST(DeviceLocale, ReadsLcAllThenLcMessagesThenLang)
{
    struct Case
    {
        std::optional<std::string> all, messages, lang;
        const char* expected;
    };
    // The third row matters: a variable that is set but empty counts as absent, so the search goes
    // on to LANG.
    const Case cases[] = {
        {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT"},
        {std::nullopt, "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"},
        {"", "", "fr_FR.UTF-8", "fr_FR"},
        {std::nullopt, std::nullopt, "ja_JP.UTF-8", "ja_JP"},
        {std::nullopt, std::nullopt, "C", "en_US"},
        {std::nullopt, std::nullopt, std::nullopt, "en_US"},
    };
    for (const Case& c : cases)
    {
        ScopedEnvironment environment;
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(DeviceLocale::Current(), c.expected);
    }
}

TEST(DeviceLocale, OverrideWinsUntilCleared)
{
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "it_IT.UTF-8");
    // The encoding suffix shows that an override is normalized too, and LC_ALL stays set so that
    // clearing it has something to fall back to.
    DeviceLocale::SetOverride("pt_BR.UTF-8");
    EXPECT_EQ(DeviceLocale::Current(), "pt_BR");
    EXPECT_EQ(DeviceLocale::Language(), "pt");
    DeviceLocale::ClearOverride();
    EXPECT_EQ(DeviceLocale::Current(), "it_IT");
    EXPECT_EQ(DeviceLocale::Language(), "it");
}
