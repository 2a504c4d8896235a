// Files the program reads that are not what they should be: each must end in a message, never in a start
// that blocks for ever, reads until memory runs out or overflows the stack.
#include "PlatformTest.h"
#include "engine/core/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

using engine::LogCapture;
using engine::LogLevel;

namespace
{
// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the caller goes on.
void Write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Deep(2) gives {"a":[[]],"b":1,"c":2}: valid JSON whose only fault is its depth. The object
// itself adds one level to those asked for.
std::string Deep(int levels)
{
    return R"({"a":)" + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + R"(,"b":1,"c":2})";
}

// One kind of bad file: make puts it at the given path, and message is a part of the error text
// expected when it is read.
struct Hostile
{
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
};

// Opening a FIFO for reading normally blocks until someone opens it for writing, and here nobody
// does.
void MakeFifo(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

// Reading /dev/zero has no end, and it is reached through a link, so the check must look at what
// the link points to.
void LinkToDevZero(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink("/dev/zero", path);
}

// One byte over the limit is the smallest size that must be refused. Extending the file avoids
// building a text of that size in memory.
void MakeHuge(const std::filesystem::path& path)
{
    Write(path, "{}");
    std::filesystem::resize_file(path, engine::FileReader::k_MaxBytes + 1);
}

void MakeDeep(const std::filesystem::path& path)
{
    Write(path, Deep(100000));
}

// Both suites below run these same cases, so a file kind added here is tested against preferences
// and settings alike.
const auto k_Cases = testing::Values(Hostile{"Fifo", MakeFifo, "it is not a regular file"},
                                     Hostile{"LinkToDevZero", LinkToDevZero, "it is not a regular file"},
                                     Hostile{"Huge", MakeHuge, "it is larger than 16 MiB"},
                                     Hostile{"NestedDeeply", MakeDeep, "nested deeper than 100 levels"});

std::string CaseName(const testing::TestParamInfo<Hostile>& caseInfo)
{
    return caseInfo.param.name;
}

// PlatformTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostileFileTest : public platform_tests::PlatformTest, public testing::WithParamInterface<Hostile>
{
};

class HostilePrefsTest : public HostileFileTest
{
};

// The store starts empty, keeps the file aside as it was, and goes on working.
TEST_P(HostilePrefsTest, IsSetAsideAndTheStoreStartsEmpty)
{
    const std::filesystem::path file = configDir() / "prefs.json";
    GetParam().make(file);
    LogCapture log;
    // This first access after the file was put in place makes the store read it, so the log
    // capture has to exist already.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(configDir()))
    {
        aside += entry.path().filename().string().starts_with("prefs.json.unreadable-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
    engine::PlayerPrefs::SetInt("AGE_TAG", 10);
    // A link still standing at this path would be reported as a link, since symlink_status does
    // not follow it; the write must have produced a file of its own.
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
    EXPECT_NE(ReadFile(file).find("AGE_TAG"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Cases, HostilePrefsTest, k_Cases, CaseName);

class HostileSettingsTest : public HostileFileTest
{
};

// The file is ignored with a message naming it; every setting answers its default.
TEST_P(HostileSettingsTest, IsIgnoredAndSettingsAnswerTheirDefaults)
{
    const std::filesystem::path file = contentDir() / "settings.json";
    // mkfifo and create_symlink fail when the name is taken, so the path is freed first.
    std::filesystem::remove(file);
    GetParam().make(file);
    engine::Settings::Reload();
    LogCapture log;
    // The deeply nested file really holds "b":1, so an answer of 7 shows that nothing was taken
    // from it.
    EXPECT_EQ(engine::Settings::GetInt("b", 7), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
}
INSTANTIATE_TEST_SUITE_P(Cases, HostileSettingsTest, k_Cases, CaseName);
} // namespace

TEST(FileReader, ReadsARegularFileWhole)
{
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vroomly-reader-" + std::to_string(::getpid()) + ".txt");
    Write(file, std::string(40000, 'x'));
    std::string error;
    // A refused read becomes an empty string, so it fails the size check and prints the error.
    EXPECT_EQ(engine::FileReader::ReadRegular(file.string(), error).value_or("").size(), 40000u) << error;
    std::filesystem::remove(file);
    EXPECT_FALSE(engine::FileReader::ReadRegular(file.string(), error).has_value());
    EXPECT_NE(error.find("can't open"), std::string::npos) << error;
}

// A text with the expected verdict at a limit of 3 levels; comments says whether the check is to
// accept comments in it.
struct Nesting
{
    const char* name;
    std::string text;
    bool comments;
    bool within;
};

class JsonDepthTest : public testing::TestWithParam<Nesting>
{
};

TEST_P(JsonDepthTest, CountsOnlyBracketsOutsideStringsAndComments)
{
    std::string error;
    EXPECT_EQ(engine::JsonDepth::Within(GetParam().text, GetParam().comments, error, 3), GetParam().within)
        << error;
    if (!GetParam().within)
    {
        EXPECT_NE(error.find("nested deeper than 3 levels"), std::string::npos) << error;
    }
}

// {"a":[{"b":1}]} opens object, array, object, which is exactly 3; an array inside makes 4.
// Siblings close before the next one opens, so they stay at 3. The escaped quote must not end the
// string, or the brackets after it would count. With comments refused, the six brackets after "//"
// count on top of the object and pass the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDepthTest,
    testing::Values(Nesting{"AtTheLimit", R"({"a":[{"b":1}]})", false, true},
                    Nesting{"BeyondTheLimit", R"({"a":[{"b":[1]}]})", false, false},
                    Nesting{"SiblingsDoNotAddUp", R"([[[1]],[[2]],[[3]]])", false, true},
                    Nesting{"BracketsInStrings", R"({"a":"[[[[{{{{\"[[[["})", false, true},
                    Nesting{"BracketsInComments", "{ // [[[[[[\n \"a\": /* {{{{{{ */ [1] }", true, true},
                    Nesting{"CommentsNotAllowed", "{ // [[[[[[\n \"a\": 1 }", false, false}),
    [](const testing::TestParamInfo<Nesting>& caseInfo) { return std::string(caseInfo.param.name); });
