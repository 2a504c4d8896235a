// Content a designer may get wrong: each case is loaded from a changed copy of the shipped content and must
// end in clear lines naming the file, the asset and the field, and either a sound fallback (the catalogue
// loads without the bad part) or a refusal (no catalogue, so no run starts) - never a crash.
#include "game/garage/ContentFixture.h"
#include "game/track/placeholders/ObstacleController.h"

#include "support/ContentCopy.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using engine::Json;

// One fault and what loading must make of it. The fault is an edit to a single parsed bundle file,
// so the rest of the content stays as shipped.
struct BrokenCase
{
    const char* name;
    const char* file; // the bundle file changed
    std::function<void(Json&)> change;
    std::vector<std::string> messages; // each appears in an error line
    bool refused;                      // else the catalogue loads without the bad part
    // Extra checks on the loaded catalogue; empty when the messages say enough. It may use the
    // catalogue's data freely, since it is skipped when loading was refused.
    std::function<void()> afterLoading = {};
};

// Returns a reference into the document, so that assigning through it changes the content that is
// loaded.
Json& Data(Json& document)
{
    return document["assets"]["Data"];
}

// A refused case takes away something a run cannot do without: a second zone, a road, a pattern or
// the segments for a type the pattern asks for. The others lose one part and keep the rest. The
// two segment cases show the border: replacing the whole hard list with a missing name leaves no
// hard segment and is refused, while adding a missing name to the easy list leaves the shipped
// ones usable. Indices in the messages, such as 'zones[1]' for toy, follow the shipped order and
// change with it.
const BrokenCase k_Cases[] = {
    {"OneZone",
     "themes/default.json",
     [](Json& document) { Data(document)["zones"] = Json::array({"tutorial"}); },
     {"themes/default.json: asset 'Data', field 'zones': holds 1 zone(s); a run starts in zone 0 (the "
      "tutorial) and goes on to another, so it needs at least two; no run can start",
      "Theme bundle 'themes/default': the track catalogue has 1 fault(s) that would break a run"},
     true},
    {"ZoneWithoutSubZones",
     "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["subZones"] = Json::array(); },
     {"themes/toy/zone.json: asset 'toy', field 'subZones': a zone needs at least one sub-zone",
      "themes/default.json: asset 'Data', field 'zones[1]': zone 'toy' has no sub-zone, so no road; no run "
      "can "
      "start"},
     true},
    {"EmptyPattern",
     "themes/default.json",
     [](Json& document) { Data(document)["defaultProgressionPattern"] = Json::array(); },
     {"themes/default.json: asset 'Data', field 'defaultProgressionPattern': is empty: the zones it orders "
      "would have no segments; no run can start"},
     true},
    {"PatternTypeWhoseSegmentsAreAllMissing",
     "themes/default.json",
     [](Json& document) { Data(document)["hardSegments"] = Json::array({"Hard_Nowhere"}); },
     {"themes/default.json: asset 'Data', field 'hardSegments[0]': no asset named 'Hard_Nowhere' in bundle "
      "'themes/default'",
      "field 'firstZoneProgressionPattern[10]': Hard has no segment in 'hardSegments'; no run can start"},
     true},
    {"SegmentListNamingAMissingSegment",
     "themes/default.json",
     [](Json& document) { Data(document)["easySegments"].push_back("Easy_Nowhere"); },
     {"themes/default.json: asset 'Data', field 'easySegments[6]': no asset named 'Easy_Nowhere' in bundle "
      "'themes/default'"},
     false,
     []
     {
         // The shipped names take places 0 to 5, so the added one is reported as 'easySegments[6]'
         // and the size stays 6. Shipping another easy segment changes both numbers.
         EXPECT_EQ(ThemeDatabase::Instance()->data->easySegments.size(), 6u)
             << "the shipped six, without the missing one";
     }},
    {"ModelMissingForAPlaceholderKind",
     "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["obstaclesTall"] = Json::array(); },
     {"themes/toy/zone.json: asset 'toy', field 'obstaclesTall': obstacle kind Full has no model; the "
      "placeholder stays empty"},
     false,
     []
     {
         // Zone 1 is toy, whose list of tall models was emptied above. A pick from it must give
         // null.
         EXPECT_EQ(ThemeDatabase::GetZone(1).GetRandomObstacleByType(ObstacleController::ObstacleType::Full),
                   nullptr);
     }},
    {"IncludeOutsideTheFolder",
     "themes/default.json",
     [](Json& document) { document["include"].push_back("../../../outside.json"); },
     {"themes/default.json: include \"../../../outside.json\" is not a relative path inside the bundle's "
      "folder"},
     false},
    {"SkyNamedByAPath",
     "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["sky"] = "../../secret"; },
     {"themes/toy/zone.json: asset 'toy', field 'sky': '../../secret' is not a picture name of the skies "
      "folder; the first sky is shown"},
     false,
     [] { EXPECT_EQ(ThemeDatabase::GetZone(1).sky, "toy"); }},
    {"SkyWithoutAPicture",
     "themes/toy/zone.json",
     [](Json& document) { document["assets"]["toy"]["sky"] = "moon"; },
     {"themes/toy/zone.json: asset 'toy', field 'sky': no picture skies/moon.png in the content; the first "
      "sky "
      "is shown"},
     false},
};

// ContentFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class BrokenContentTest : public ContentFixture, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenContentTest, EndsInMessagesNamingFileAssetAndFieldAndAFallbackOrARefusal)
{
    const BrokenCase& broken = GetParam();
    // A copy for each case keeps the shipped files unchanged and one case's fault out of the next.
    // It stays in scope to the end of the test, because the content path points into it.
    const testing_support::ContentCopy content;
    content.Edit(broken.file, broken.change);
    engine::Application::SetStreamingAssetsPath(content.path().string());
    // Must exist before loading starts, since the messages checked below are written during it.
    engine::LogCapture log;
    LoadEverything();
    // Holds for refused content as well: being refused shows in the theme catalogue, not in a
    // loading sequence that never ends.
    EXPECT_TRUE(AssetBundlesDatabaseHandler::IsLoaded()) << "the loading sequence finishes either way";
    // The flag and the data must agree: a refusal leaves the catalogue not loaded and its data
    // null, a fallback gives both.
    EXPECT_EQ(ThemeDatabase::Instance()->isLoaded, !broken.refused);
    EXPECT_EQ(ThemeDatabase::Instance()->data == nullptr, broken.refused);
    // An empty function would throw when called, and the checks inside read catalogue data that is
    // null after a failed load. That failure is already noted above.
    if (broken.afterLoading && ThemeDatabase::Instance()->isLoaded)
    {
        broken.afterLoading();
    }
    for (const std::string& message : broken.messages)
    {
        // The line must be logged as an error; the same text at another level does not count. The
        // loop goes on after a miss, so the lines that are absent are listed together.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << "no line with: " << message;
    }
}

// The name becomes part of the test's name, so it must be unique among the cases and hold no
// spaces or punctuation.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& info)
{
    return info.param.name;
}

// Each entry of k_Cases runs as a test of its own, so a new kind of fault needs just another entry
// there.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(k_Cases), CaseName);
} // namespace
