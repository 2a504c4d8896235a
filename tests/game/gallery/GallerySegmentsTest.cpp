/*
 * Checks which track pieces the gallery lists for a zone, in what order and under which role.
 * SetUp builds a catalogue of two zones, sorts a few named segments by type and sets three
 * progression patterns that refer to those types. The tests read the result through
 * GallerySegments, either flattened by Names into "name (role)" strings or entry by entry. Zone 0
 * takes its types from the tutorial pattern, zone 1 from the other two.
 */
#include "game/gallery/GallerySegments.h"

#include "game/track/TrackCatalogueFixture.h"

#include <string>
#include <vector>

namespace
{

using SegmentType = LevelEditorEnums::SegmentType;

class GallerySegmentsTest : public TrackCatalogueFixture
{
protected:
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        Install({"tutorial", "toy"});
        m_Data.guidedTutorialSegment = Segment("Guided");
        m_Data.tutorialSegments = {Segment("Weave")};
        m_Data.easySegments = {Segment("Cones"), Segment("Fence")};
        m_Data.hardSegments = {Segment("Gates")};
        m_Data.rewardSegments = {Segment("Stairs")}; // in no pattern: never shown
        // Tutorial stands here twice, yet the first zone lists Weave once: a repeated type does
        // not repeat its segments.
        m_Data.tutorialProgressionPattern = {SegmentType::Tutorial, SegmentType::Easy, SegmentType::Tutorial};
        m_Data.firstZoneProgressionPattern = {SegmentType::Easy, SegmentType::Hard};
        // Both types are already in the first-zone pattern, so zone 1 must merge the two patterns
        // without listing Cones, Fence or Gates twice.
        m_Data.defaultProgressionPattern = {SegmentType::Hard, SegmentType::Easy};
    }

    std::vector<std::string> Names(int zone)
    {
        std::vector<std::string> names;
        for (const GallerySegment& entry : GallerySegments::OfZone(m_Data, zone))
        {
            names.push_back(GallerySegments::NameOf(entry) + " (" + entry.role + ")");
        }
        return names;
    }
};

TEST_F(GallerySegmentsTest, TheFirstZoneShowsItsPiecesTheGuidedLessonAndTheTutorialPatternsTypes)
{
    // Gates is absent because the tutorial pattern has no Hard entry.
    const std::vector<std::string> expected = {"tutorialStart (zone start)",
                                               "tutorialSubStart (sub-zone tutorial/0 start)",
                                               "tutorialSubEnd (sub-zone tutorial/0 end)",
                                               "Guided (guided tutorial)",
                                               "Weave (Tutorial)",
                                               "Cones (Easy)",
                                               "Fence (Easy)",
                                               "tutorialEnd (zone end)"};
    EXPECT_EQ(Names(0), expected);
}

TEST_F(GallerySegmentsTest, LaterZonesShowTheFirstZoneAndDefaultPatternsTypes)
{
    const std::vector<std::string> expected = {"toyStart (zone start)",
                                               "toySubStart (sub-zone toy/0 start)",
                                               "toySubEnd (sub-zone toy/0 end)",
                                               "Cones (Easy)",
                                               "Fence (Easy)",
                                               "Gates (Hard)",
                                               "toyEnd (zone end)"};
    EXPECT_EQ(Names(1), expected);
}

TEST_F(GallerySegmentsTest, OnlyASubZonesOwnPiecesArePinnedToItAndATemplateIsShownOnce)
{
    ThemeZone& toy = m_Data.zones[1];
    // Zone 1 otherwise has seven entries. With the start template reused as the end, the piece
    // keeps its opening role and the closing entry drops out, which leaves six with Gates (Hard)
    // last.
    toy.endTrack = toy.startTrack; // one piece opens and closes the zone
    const std::vector<GallerySegment> entries = GallerySegments::OfZone(m_Data, 1);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.back().role, "Hard") << "the closing piece was shown as the opening one";
    for (const GallerySegment& entry : entries)
    {
        EXPECT_EQ(entry.subZone.has_value(), entry.role.starts_with("sub-zone")) << entry.role;
    }
    // Entry 0 is the zone's start, so entry 1 is the start piece of sub-zone 0.
    EXPECT_EQ(entries[1].subZone, 0);
}

TEST_F(GallerySegmentsTest, ZonesAreFoundByName)
{
    EXPECT_EQ(GallerySegments::FindZone(m_Data, "toy"), 1);
    // Matching is case-sensitive, and an unknown name gives -1.
    EXPECT_EQ(GallerySegments::FindZone(m_Data, "Toy"), -1);
    EXPECT_EQ(GallerySegments::ZoneNames(m_Data), "tutorial, toy");
    // The zones are 0 and 1; an index past the end gives an empty list.
    EXPECT_TRUE(GallerySegments::OfZone(m_Data, 2).empty());
}

} // namespace
