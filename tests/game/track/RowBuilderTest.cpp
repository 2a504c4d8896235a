#include "TrackCatalogueFixture.h"

#include "engine/core/Instantiate.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/run/RowBuilder.h"

#include <string>
#include <vector>

namespace
{

class RowBuilderTest : public TrackCatalogueFixture
{
protected:
    // A live copy of a segment of `rows` rows of road, laid end to end from z = `start`, with an obstacle
    // placeholder in the centre lane of each row.
    SegmentController* LaidOut(int rows, float start)
    {
        SegmentController* segment = engine::Instantiate(*Segment("Long", rows));
        segment->assignedZoneIndex = 0;
        segment->transform().SetPosition(glm::vec3(0.0f, 0.0f, start));
        for (int i = 0; i < rows; ++i)
        {
            engine::GameObject* row = segment->gameObject().Find("Row" + std::to_string(i));
            row->transform().SetLocalPosition(
                glm::vec3(0.0f, 0.0f, (static_cast<float>(i) + 0.5f) * SegmentController::laneTileDepth));
            engine::GameObject* lane = row->GetComponent<RowController>()->center.Get();
            engine::GameObject::Create("Obstacle", &lane->transform())->AddComponent<ObstacleController>();
        }
        return segment;
    }

    // How many of the segment's rows are shown, and that they are the first ones.
    static int Shown(const SegmentController& segment)
    {
        int shown = 0;
        for (const RowController* row : segment.gameObject().GetComponentsInChildren<RowController>(true))
        {
            if (!row->gameObject().activeSelf())
            {
                break;
            }
            ++shown;
        }
        return shown;
    }

    static int Models(const SegmentController& segment)
    {
        return static_cast<int>(segment.gameObject().GetComponentsInChildren<engine::MeshRenderer>().size());
    }
};

TEST_F(RowBuilderTest,
       RowsInReachShowAtOnceTheOthersAsManyAFrameAsAskedInTrackOrderAndGetTheirModelsWhenShown)
{
    Install();
    // 30 rows of 4 units: the first 15 start within the reach of a car at z = 0.
    SegmentController* segment = LaidOut(30, 0.0f);
    RowBuilder builder;
    builder.Hold(*segment);
    Step(1);
    EXPECT_EQ(Shown(*segment), 0);
    EXPECT_EQ(Models(*segment), 0) << "a waiting row builds nothing";

    builder.Build(0.0f, 0);
    EXPECT_EQ(Shown(*segment), 15);
    Step(1);
    EXPECT_EQ(Models(*segment), 2 * 15) << "each shown row laid its road and its obstacle";
    builder.Build(0.0f, 1);
    builder.Build(0.0f, 1);
    EXPECT_EQ(Shown(*segment), 17);
    EXPECT_FALSE(builder.idle());

    builder.Build(60.0f, 0); // rows starting before 120
    EXPECT_EQ(Shown(*segment), 30);
    EXPECT_TRUE(builder.idle());
    EXPECT_EQ(builder.built(), 30);
}

TEST_F(RowBuilderTest, TheRowsOfASegmentGoneWhileTheyWaitedArePassedOver)
{
    Install();
    SegmentController* gone = LaidOut(3, 100.0f);
    SegmentController* next = LaidOut(2, 112.0f);
    RowBuilder builder;
    builder.Hold(*gone);
    builder.Hold(*next);
    engine::DestroyImmediate(&gone->gameObject());
    builder.Build(0.0f, 1);
    EXPECT_EQ(Shown(*next), 1) << "the first row that is still there";
    builder.Build(0.0f, 1);
    EXPECT_EQ(Shown(*next), 2);
    EXPECT_TRUE(builder.idle());
    EXPECT_EQ(builder.built(), 2);
}

} // namespace
