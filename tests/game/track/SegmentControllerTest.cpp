/*
 * Checks a segment's path, its end point, and the rows it carries. Path builds a template with
 * chosen path points and returns a live copy, so the tests see the state a copy has after waking.
 * ZAt then samples that path by distance. The row tests use the fixture's Segment instead, which
 * has lanes and row objects.
 */
#include "TrackCatalogueFixture.h"

#include "engine/core/Instantiate.h"

namespace
{
class SegmentControllerTest : public TrackCatalogueFixture
{
protected:
    // A live copy of a segment whose path points stand at the given z values.
    SegmentController* Path(std::initializer_list<float> zs)
    {
        engine::GameObject* root = Template("Path");
        auto* segment = root->AddComponent<SegmentController>();
        engine::GameObject* path = engine::GameObject::Create("Path", &root->transform());
        for (float z : zs)
        {
            engine::GameObject::Create("P", &path->transform())
                ->transform()
                .SetLocalPosition(glm::vec3(0, 0, z));
        }
        segment->pathParent = path;
        return engine::Instantiate(*segment);
    }

    static float ZAt(const SegmentController& segment, float wt)
    {
        glm::vec3 pos;
        glm::quat rot;
        segment.GetPointAtInWorldUnit(wt, pos, rot);
        return pos.z;
    }
};

// On an even path, distance and z agree. Distances outside the path are held to its ends: 55 gives
// 40 and -3 gives 0.
TEST_F(SegmentControllerTest, EvenPathLengthAndPoints)
{
    SegmentController* segment = Path({0.0f, 40.0f});
    EXPECT_FLOAT_EQ(segment->worldLength(), 40.0f);
    EXPECT_FLOAT_EQ(ZAt(*segment, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(ZAt(*segment, 40.0f), 40.0f);
    EXPECT_FLOAT_EQ(ZAt(*segment, 55.0f), 40.0f);
    EXPECT_FLOAT_EQ(ZAt(*segment, -3.0f), 0.0f);
    EXPECT_EQ(segment->endPosition(), glm::vec3(0, 0, 40));
}

// Distance is turned into a fraction of the length and then into a point index, not measured along
// the path. Here 20 of 40 is 0.5, which over indices 0 to 2 is index 1, the point at z = 10.
TEST_F(SegmentControllerTest, UnevenPathSpreadsOverPointIndices)
{
    SegmentController* segment = Path({0.0f, 10.0f, 40.0f});
    EXPECT_FLOAT_EQ(segment->worldLength(), 40.0f);
    EXPECT_FLOAT_EQ(ZAt(*segment, 20.0f), 10.0f);
}

// The template has no "ObjectRoot", so the copy adds it itself. GetEndPosition follows the moved
// segment, 100 + 8 = 108, while endPosition stays at the 8 it had at the origin.
TEST_F(SegmentControllerTest, CopyGetsAnObjectRootAndTracksItsEnd)
{
    SegmentController* segment = Path({0.0f, 8.0f});
    EXPECT_NE(segment->gameObject().Find("ObjectRoot"), nullptr);
    segment->transform().SetPosition(glm::vec3(0, 0, 100));
    EXPECT_EQ(segment->GetEndPosition(), glm::vec3(0, 0, 108));
    EXPECT_EQ(segment->endPosition(), glm::vec3(0, 0, 8));
}

TEST_F(SegmentControllerTest, MirroringTwiceRestoresEveryLane)
{
    SegmentController* segment = engine::Instantiate(*Segment("Flip", 1));
    auto* row = segment->gameObject().GetComponentInChildren<RowController>();
    ASSERT_NE(row, nullptr);
    auto positions = [row]
    {
        std::vector<glm::vec3> out;
        // Pointers to the row's own fields, so each call reads the lanes as they are at that
        // moment.
        for (auto* lane : {&row->left, &row->center, &row->right, &row->centerLeft, &row->centerRight})
        {
            out.push_back((*lane)->transform().localPosition());
        }
        return out;
    };
    const auto before = positions();
    // Mirroring negates x and leaves the fields bound to their lanes: left goes from -2.5 to 2.5
    // and centerLeft from -1.25 to 1.25.
    row->MirrorAxisX();
    EXPECT_FLOAT_EQ(row->left->transform().localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(row->right->transform().localPosition().x, -2.5f);
    EXPECT_FLOAT_EQ(row->centerLeft->transform().localPosition().x, 1.25f);
    EXPECT_FLOAT_EQ(row->center->transform().localPosition().x, 0.0f);
    row->MirrorAxisX();
    EXPECT_EQ(positions(), before);
}

TEST_F(SegmentControllerTest, RowsLayRoadsUnlessHidden)
{
    Install();
    SegmentController* source = Segment("Roads", 2);
    engine::GameObject* hidden = source->gameObject().Find("Row1");
    RowController* hiddenRow = hidden != nullptr ? hidden->GetComponent<RowController>() : nullptr;
    ASSERT_NE(hiddenRow, nullptr);
    // Set on the template before copying, so the copied row knows it before the frame that lays
    // the roads.
    hiddenRow->shouldHideRoad = true;
    SegmentController* segment = engine::Instantiate(*source);
    segment->assignedZoneIndex = 1;
    Step();
    EXPECT_NE(segment->gameObject().Find("Row0/Road"), nullptr);
    EXPECT_EQ(segment->gameObject().Find("Row1/Road"), nullptr);
}

} // namespace
