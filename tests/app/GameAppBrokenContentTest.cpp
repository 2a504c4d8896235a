// The program over broken content: the content check (--gallery --headless) fails on every content error,
// and a headless run that the content keeps from starting exits 1 instead of playing nothing or crashing.
#include "app/GameApp.h"

#include "support/ContentCopy.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace
{
using engine::Json;

// One way to spoil a content copy: the JSON file, the edit made to it and what a normal run then
// does. The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Breakage
{
    const char* name;
    const char* file;
    std::function<void(Json&)> change;
    bool runRefused; // the catalogue is refused, so no run starts either
};

// The first two leave too little to play: a single zone, or a zone with no sub-zones. The last two
// are spelling mistakes that the content check reports but a run plays through.
const Breakage k_Breakages[] = {
    {"OneZone", "themes/default.json",
     [](Json& document) { document["assets"]["Data"]["zones"] = Json::array({"tutorial"}); }, true},
    {"ZoneWithoutSubZones", "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["subZones"] = Json::array(); }, true},
    {"MisspeltAssetName", "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["obstaclesSlide"] = Json::array({"SlideBra"}); }, false},
    {"MisspeltField", "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["fogColour"] = "#FFFFFF"; }, false},
};

class GameAppBrokenContentTest : public testing_support::EngineTest,
                                 public ::testing::WithParamInterface<Breakage>
{
protected:
    // The frame limit makes a run that does start end by itself, with success.
    LaunchOptions Options(const testing_support::ContentCopy& content) const
    {
        LaunchOptions options;
        options.headless = true;
        options.contentDir = content.path().string();
        options.dataDir = (dataDir() / "data").string();
        options.frames = 120;
        return options;
    }
};

// Expects failure for every entry, also those with runRefused false, which makes the check
// stricter than a run.
TEST_P(GameAppBrokenContentTest, TheContentCheckFails)
{
    const testing_support::ContentCopy content;
    content.Edit(GetParam().file, GetParam().change);
    LaunchOptions options = Options(content);
    options.gallery = true;
    EXPECT_EQ(GameApp(options).Run(), GameApp::k_ExitFailure);
}

TEST_P(GameAppBrokenContentTest, AHeadlessRunExitsOneWhenTheCatalogueIsRefused)
{
    const testing_support::ContentCopy content;
    content.Edit(GetParam().file, GetParam().change);
    EXPECT_EQ(GameApp(Options(content)).Run(),
              GetParam().runRefused ? GameApp::k_ExitFailure : GameApp::k_ExitSuccess);
}

// The control case: an unedited copy passes, so the failures above come from the edits and not
// from the copying.
TEST_F(GameAppBrokenContentTest, TheShippedContentPassesTheCheck)
{
    const testing_support::ContentCopy content;
    LaunchOptions options = Options(content);
    options.gallery = true;
    EXPECT_EQ(GameApp(options).Run(), GameApp::k_ExitSuccess);
}

std::string BreakageName(const ::testing::TestParamInfo<Breakage>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Breakages, GameAppBrokenContentTest, ::testing::ValuesIn(k_Breakages), BreakageName);
} // namespace
