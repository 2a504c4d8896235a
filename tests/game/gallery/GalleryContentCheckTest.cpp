/*
 * Runs the content check over the loaded track catalogue and examines the report it returns: the
 * zones and number of segments checked, the problem lines and the error text. The catalogue must
 * be loaded before a normal check. Some tests empty a model list in memory first, so that the
 * following Run() has a known gap to find. Problems describe missing models, while the error tells
 * that the check could not be made as asked, either for want of a catalogue or because a name
 * matches nothing.
 */
#include "game/gallery/GalleryContentCheck.h"

#include "game/gallery/GallerySegments.h"
#include "game/garage/ContentFixture.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/run/SegmentController.h"

#include <set>
#include <string>
#include <vector>

namespace
{

class GalleryContentCheckTest : public ContentFixture
{
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so the tests below can rely
        // on the catalogue's data being there.
        ASSERT_TRUE(GalleryContentCheck::LoadCatalogue());
    }

    // The result is negative for a name that is not found, so callers check it before using it as
    // an index.
    static int ZoneIndex(const std::string& name)
    {
        return GallerySegments::FindZone(*ThemeDatabase::Instance()->data, name);
    }

    // How many placeholders of a kind the segments the zone shows hold.
    static int CountPlaceholders(int zone, ObstacleController::ObstacleType type)
    {
        int count = 0;
        for (const GallerySegment& entry : GallerySegments::OfZone(*ThemeDatabase::Instance()->data, zone))
        {
            for (const auto* obstacle :
                 entry.segment->gameObject().GetComponentsInChildren<ObstacleController>(true))
            {
                count += obstacle->type == type ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(GalleryContentCheckTest, TheShippedContentHasAModelForEveryPlaceholder)
{
    // Empty names put no limit on the check, so all zones of the catalogue are covered.
    const GalleryContentCheck::Report report = GalleryContentCheck::Run("", "");
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.zones.size(), ThemeDatabase::Instance()->data->zones.size());
    // A check that looked at nothing would have no problems either, so these lower limits keep an
    // empty report from passing.
    EXPECT_GE(report.zones.size(), 2u);
    EXPECT_GT(report.segments, 10);
    for (const std::string& problem : report.problems)
    {
        ADD_FAILURE() << problem;
    }
}

TEST_F(GalleryContentCheckTest, AZoneWithoutAKindGetsOneLinePerPlaceholderNamingZoneSegmentPlaceholderAndKind)
{
    const int toy = ZoneIndex("toy");
    ASSERT_GE(toy, 0);
    const int expected = CountPlaceholders(toy, ObstacleController::ObstacleType::Full);
    ASSERT_GT(expected, 0) << "the toy zone's segments use tall obstacles";
    // This empties the list in the loaded catalogue only, not in the shipped files. The segments
    // keep their placeholders, so each of the `expected` ones is now without a model.
    ThemeDatabase::GetZone(toy).obstaclesTall.clear();

    const GalleryContentCheck::Report report = GalleryContentCheck::Run("toy", "");
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.zones, std::vector<std::string>{"toy"});
    ASSERT_EQ(static_cast<int>(report.problems.size()), expected) << "once each, not once per sub-zone";
    // A set drops equal lines, so the sizes match only if no line is repeated: five lines with two
    // alike would give 4 against 5.
    EXPECT_EQ(std::set<std::string>(report.problems.begin(), report.problems.end()).size(),
              report.problems.size());
    for (const std::string& line : report.problems)
    {
        EXPECT_TRUE(line.starts_with("zone 'toy', segment '")) << line;
        EXPECT_NE(line.find(", placeholder 'Row"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(": obstacle kind Full has no model in the zone")) << line;
        // Obstacle models belong to the zone as a whole, so the line must not name a sub-zone.
        EXPECT_EQ(line.find("sub-zone"), std::string::npos) << line;
    }
}

TEST_F(GalleryContentCheckTest, SceneryMissingInOneSubZoneNamesThatSubZone)
{
    const int toy = ZoneIndex("toy");
    ASSERT_GE(toy, 0);
    ThemeZone& zone = ThemeDatabase::GetZone(toy);
    ASSERT_GE(zone.subZones.size(), 2u);
    zone.subZones[1].environmentSize1.clear();
    const GalleryContentCheck::Report report = GalleryContentCheck::Run("toy", "");
    // Without this the loop below would pass on an empty list without checking a line.
    ASSERT_FALSE(report.problems.empty());
    for (const std::string& line : report.problems)
    {
        // Only sub-zone 1 lost its models, so a line naming another sub-zone would be a false
        // report.
        EXPECT_TRUE(line.starts_with("zone 'toy', sub-zone '" + zone.subZones[1].label + "', segment '"))
            << line;
        EXPECT_TRUE(line.ends_with(": scenery kind Single has no model in the sub-zone")) << line;
    }
}

TEST_F(GalleryContentCheckTest, OneSegmentCanBeCheckedAlone)
{
    const GalleryContentCheck::Report report = GalleryContentCheck::Run("toy", "Hard_Gates");
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.segments, 1);
}

TEST_F(GalleryContentCheckTest, NamesThatMatchNothingAreErrorsThatSayWhatThereIs)
{
    EXPECT_EQ(GalleryContentCheck::Run("moon", "").error,
              "no zone named 'moon' (the zones are " +
                  GallerySegments::ZoneNames(*ThemeDatabase::Instance()->data) + ")");
    EXPECT_EQ(GalleryContentCheck::Run("toy", "Nowhere").error,
              "no segment named 'Nowhere' in the zones checked");
}

// Derives from ContentFixture directly, so the catalogue is not loaded in SetUp() and the test can
// point the content path elsewhere first.
class GalleryContentCheckWithoutContentTest : public ContentFixture
{
};

TEST_F(GalleryContentCheckWithoutContentTest, AMissingCatalogueIsAnErrorNotAPass)
{
    const testing_support::TempDir empty;
    engine::Application::SetStreamingAssetsPath(empty.path().string());
    engine::LogCapture log;
    const GalleryContentCheck::Report report = GalleryContentCheck::Run("", "");
    EXPECT_EQ(report.error, "the track catalogue did not load (the reason is above)");
    // No segment was checked and no problem could be found, so the error is what sets this report
    // apart from a pass.
    EXPECT_EQ(report.segments, 0);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
