/*
 * Checks the order, indices and placement of the segments the track manager lays out, and what it
 * does when a pattern asks for a segment type with no template. Two tests call the manager's spawn
 * step directly, so no frame runs and the car stays put while the list grows. The third runs real
 * frames to see the fill give up. Each test changes the catalogue after the run is built, because
 * building it writes its own patterns and segment list.
 */
#include "TrackManagerFixture.h"

#include <string>
#include <vector>

namespace
{

class TrackManagerLayoutTest : public TrackManagerFixture
{
protected:
    // The tutorial zone gets a second sub-zone and a pattern of `patternLength` entries.
    void BuildTwoSubZoneRun(int patternLength)
    {
        BuildRun();
        ThemeZone& tutorial = m_Data.zones[0];
        ThemeSubZone second = tutorial.subZones[0];
        second.label = "tutorial/1";
        second.startSegment = &Segment("tutorial1SubStart")->gameObject();
        second.endSegment = &Segment("tutorial1SubEnd")->gameObject();
        tutorial.subZones.push_back(second);
        m_Data.tutorialProgressionPattern = std::vector<LevelEditorEnums::SegmentType>(
            static_cast<size_t>(patternLength), LevelEditorEnums::SegmentType::Easy);
        m_Data.easySegments = {Segment("Pattern")};
    }

    // Lays out segments, without running a frame, until `count` are live.
    std::vector<SegmentController*> LayOut(size_t count)
    {
        track->Begin();
        // The cap of 100 calls ends the loop even if spawning stops adding segments; the returned
        // list is then shorter than asked for.
        for (int call = 0; call < 100 && track->segments().size() < count; ++call)
        {
            track->SpawnNewSegment();
        }
        std::vector<SegmentController*> laid;
        for (const auto& segment : track->segments())
        {
            laid.push_back(segment.Get());
        }
        return laid;
    }
};

TEST_F(TrackManagerLayoutTest, ASixteenEntryPatternMakesTwoSubZonesThenTheZoneEnd)
{
    BuildTwoSubZoneRun(16);
    // Two openings, 8 patterns, a sub-zone end and start, 8 patterns, then sub-zone end, zone end
    // and the next zone's start: 2 + 8 + 2 + 8 + 3 = 23. Index 12 is thus the first pattern
    // segment of the second sub-zone and 20 its end.
    const std::vector<SegmentController*> laid = LayOut(23);
    std::vector<std::string> expected = {"tutorialStart", "tutorialSubStart"};
    expected.insert(expected.end(), 8, "Pattern");
    expected.insert(expected.end(), {"tutorialSubEnd", "tutorial1SubStart"});
    expected.insert(expected.end(), 8, "Pattern");
    expected.insert(expected.end(), {"tutorial1SubEnd", "tutorialEnd", "toyStart"});
    std::vector<std::string> names;
    for (const SegmentController* segment : laid)
    {
        names.push_back(segment->name());
    }
    EXPECT_EQ(names, expected);

    EXPECT_TRUE(laid[0]->isStartSegment);
    EXPECT_EQ(laid[1]->assignedSubZoneIndex, 0);
    EXPECT_EQ(laid[12]->assignedSubZoneIndex, 1);
    EXPECT_EQ(laid[20]->assignedSubZoneIndex, 1);
    EXPECT_TRUE(laid[21]->isLastSegment);
    EXPECT_EQ(laid[21]->assignedZoneIndex, 0);
    EXPECT_TRUE(laid[22]->isStartSegment);
    EXPECT_EQ(laid[22]->assignedZoneIndex, 1);
    EXPECT_EQ(laid[22]->assignedSubZoneIndex, 0);
    EXPECT_EQ(track->zoneTypeProgressionList.front(), LevelEditorEnums::ZoneType::FirstZone);
    // End to end along +z.
    for (size_t i = 1; i < laid.size(); ++i)
    {
        EXPECT_EQ(laid[i]->transform().position(), laid[i - 1]->GetEndPosition()) << i;
        EXPECT_EQ(laid[i]->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << i;
    }
}

TEST_F(TrackManagerLayoutTest, AfterTheFirstZoneTheDefaultPatternRepeatsForEver)
{
    // Two entries over two sub-zones leave one pattern segment in each, so zones are short and 40
    // segments reach well past the first zone.
    BuildTwoSubZoneRun(2);
    m_Data.firstZoneProgressionPattern = {LevelEditorEnums::SegmentType::Easy};
    m_Data.defaultProgressionPattern = {LevelEditorEnums::SegmentType::Easy};
    const std::vector<SegmentController*> laid = LayOut(40);
    int zoneStarts = 0;
    for (const SegmentController* segment : laid)
    {
        zoneStarts += segment->isStartSegment ? 1 : 0;
    }
    EXPECT_GE(zoneStarts, 5);
    // One entry is left however many default zones were laid, so the last entry is reused rather
    // than taken off.
    EXPECT_EQ(track->zoneTypeProgressionList, std::vector{LevelEditorEnums::ZoneType::DefaultZone});
}

TEST_F(TrackManagerLayoutTest, AMissingTemplateStopsTheFillInsteadOfLoopingForEver)
{
    BuildRun();
    m_Data.easySegments.clear();
    engine::LogCapture log;
    track->Begin();
    Step(3, k_Step);
    EXPECT_FALSE(track->isAllSegmentsLoaded());
    EXPECT_LT(track->segments().size(), static_cast<size_t>(TrackManager::k_DesiredSegmentCount));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no segment of type"));
}

} // namespace
