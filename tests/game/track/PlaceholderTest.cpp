/*
 * Places one placeholder component at a time in the centre lane of a one-row segment, copies that
 * segment into the live scene and steps a frame, then checks the model that appeared under it: its
 * name, layers, offset, trigger or mirroring. Place is the path the placeholder tests share. It
 * configures the template first and returns the component found in the copy. The sliding test goes
 * on stepping frames and stops the track through m_Track. The last tests leave Place aside and
 * check how an environment mesh picks a variant from a weighted draw.
 */
#include "TrackCatalogueFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/placeholders/EnvironmentMeshController.h"

namespace
{
class PlaceholderTest : public TrackCatalogueFixture
{
protected:
    // The base set-up comes first because Install and IdleTrack build on what it prepares. Install
    // without arguments makes the zones "tutorial" and "toy", so the zone 1 used below is "toy".
    // The track is flagged as moving, which the sliding test depends on.
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        Install();
        m_Track = &IdleTrack(true);
    }

    // A live segment in zone 1 with one placeholder in its centre lane; the first frame makes its model.
    template <class T> T* Place(std::function<void(T&)> setup = {})
    {
        SegmentController* source = Segment("Holder", 1);
        RowController* row = source->gameObject().GetComponentInChildren<RowController>(true);
        engine::GameObject* holder = engine::GameObject::Create("Holder", &row->center->transform());
        holder->transform().SetLocalPosition(glm::vec3(0, 0, 0));
        T* placeholder = holder->AddComponent<T>();
        // The settings go on the template's component before the copy is made, so the copy already
        // carries them when its first frame picks a model. Set after Step, they would come too
        // late.
        if (setup)
        {
            setup(*placeholder);
        }
        SegmentController* copy = engine::Instantiate(*source);
        // The zone has to be known before Step, since the first frame takes the model from that
        // zone's lists.
        copy->assignedZoneIndex = 1;
        Step();
        // Returns the placeholder in the live copy. The one configured above belongs to the
        // template and gets no model.
        return copy->gameObject().GetComponentInChildren<T>();
    }

    TrackManager* m_Track = nullptr;
};

// The catalogue calls its obstacle model "toyModel", so finding "LaneTackle" shows that the made
// model is renamed after its type. Layer 8 goes on the model's root alone; the "Part" child stays
// on 0.
TEST_F(PlaceholderTest, ObstacleModelIsNamedAndOnTheObstacleLayer)
{
    auto* obstacle =
        Place<ObstacleController>([](auto& o) { o.type = ObstacleController::ObstacleType::LaneTackle; });
    engine::GameObject* model = obstacle->gameObject().Find("LaneTackle");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->layer(), 8);
    EXPECT_EQ(model->Find("Part")->layer(), 0);
}

TEST_F(PlaceholderTest, RampStandsHalfARowBackPlatformsWhereStored)
{
    auto* ramp = Place<WalkableController>([](auto& w) { w.type = WalkableController::WalkableType::Ramp; });
    engine::GameObject* rampModel = ramp->gameObject().Find("Ramp");
    ASSERT_NE(rampModel, nullptr);
    // A row is 4 units deep, so half a row back is z = -2.
    EXPECT_FLOAT_EQ(rampModel->transform().localPosition().z, -2.0f);
    EXPECT_EQ(rampModel->Find("Part")->layer(), WalkableController::walkableLayer);

    auto* platform = Place<WalkableController>(
        [](auto& w) { w.type = WalkableController::WalkableType::WalkableLenght2; });
    engine::GameObject* platformModel = platform->gameObject().Find("WalkableLenght2");
    ASSERT_NE(platformModel, nullptr);
    EXPECT_FLOAT_EQ(platformModel->transform().localPosition().z, 0.0f);
    // A platform's root is on 9 while its "Collider" face is on 8, the layer obstacles have. The
    // ramp above has the walkable layer on its visible part instead.
    EXPECT_EQ(platformModel->layer(), 9);
    EXPECT_EQ(platformModel->Find("Collider")->layer(), 8);
}

TEST_F(PlaceholderTest, ARampsSlopeIsGroundWhereverItsColliderSits)
{
    engine::GameObject* source = ThemeDatabase::GetZone(1).ramp.front();
    // The collider is added to the zone's own ramp model before Place runs, so the ramp made in
    // the first frame has it on its root. The root must then be on the walkable layer, whereas the
    // empty "Collider" child keeps 0.
    source->AddComponent<engine::BoxCollider>();
    auto* ramp = Place<WalkableController>([](auto& w) { w.type = WalkableController::WalkableType::Ramp; });
    engine::GameObject* rampModel = ramp->gameObject().Find("Ramp");
    ASSERT_NE(rampModel, nullptr);
    ASSERT_NE(rampModel->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(rampModel->layer(), WalkableController::walkableLayer);
    EXPECT_EQ(rampModel->Find("Collider")->layer(), 0)
        << "an object without a collider or a look keeps its layer";
}

TEST_F(PlaceholderTest, MovableWalkableGetsItsTriggerTwentyUnitsBefore)
{
    auto* walkable = Place<WalkableController>(
        [](auto& w)
        {
            w.type = WalkableController::WalkableType::WalkableLenght1;
            w.isMovable = true;
        });
    // The trigger is a child of the walkable, so its offset of -20 is measured from the walkable
    // and moves along with it.
    engine::GameObject* trigger = walkable->gameObject().Find("Trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->layer(), 10);
    EXPECT_EQ(trigger->transform().localPosition(), glm::vec3(0, 5, -20));
    EXPECT_EQ(trigger->transform().localScale(), glm::vec3(10, 10, 1));
    auto* box = trigger->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
}

// The slide needs both a call to Move and a moving track. A frame of 0.1 s covers 1 unit; one of
// 0.2 s would cover 2 at that speed but is held to 1, so the total after both is 2. The last three
// frames would add 3 more if the stopped track were ignored.
TEST_F(PlaceholderTest, TriggeredWalkableSlidesOnlyWhileTheTrackMovesAndAtMostOneUnit)
{
    auto* walkable = Place<WalkableController>([](auto& w) { w.isMovable = true; });
    // Read after Place has run the first frame, so that frame's effect on the position is not
    // counted as sliding.
    const float start = walkable->transform().position().z;
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(walkable->transform().position().z, start) << "not triggered yet";
    walkable->Move();
    Step(1, 0.1f);
    EXPECT_NEAR(walkable->transform().position().z, start - 1.0f, 1e-4f);
    Step(1, 0.2f);
    EXPECT_NEAR(walkable->transform().position().z, start - 2.0f, 1e-4f)
        << "a 0.2 s frame moves 1 unit, not 2";
    m_Track->StopMove();
    Step(3, 0.1f);
    EXPECT_NEAR(walkable->transform().position().z, start - 2.0f, 1e-4f);
}

// Mirroring is a scale of -1 in x on the placeholder's own transform, so the model below it is
// flipped with it. The first case leaves side at its default and the second leaves type at its
// default, which gives "Single".
TEST_F(PlaceholderTest, RightSideSceneryIsMirrored)
{
    auto* left = Place<EnvironmentController>([](auto& e)
                                              { e.type = EnvironmentController::EnvironmentType::Double; });
    EXPECT_NE(left->gameObject().Find("Double"), nullptr);
    EXPECT_EQ(left->transform().localScale(), glm::vec3(1, 1, 1));
    auto* right =
        Place<EnvironmentController>([](auto& e) { e.side = EnvironmentController::EnvironmentSide::Right; });
    EXPECT_NE(right->gameObject().Find("Single"), nullptr);
    EXPECT_EQ(right->transform().localScale(), glm::vec3(-1, 1, 1));
}

TEST_F(PlaceholderTest, UnknownKindsAreReported)
{
    // The capture has to exist before Place, because the errors are logged during the frame that
    // Place steps. The value 99 matches no kind in the three switches.
    engine::LogCapture log;
    Place<ObstacleController>([](auto& o) { o.type = static_cast<ObstacleController::ObstacleType>(99); });
    Place<WalkableController>([](auto& w) { w.type = static_cast<WalkableController::WalkableType>(99); });
    Place<EnvironmentController>([](auto& e)
                                 { e.type = static_cast<EnvironmentController::EnvironmentType>(99); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ObstacleController switch defaulted"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WalkableController switch defaulted"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EnvironmentController switch defaulted"));
}

// A draw from 0 to 99 and the index of the variant it should show, with -1 for none.
struct VariantCase
{
    int draw;
    int shown;
};

class EnvironmentVariantTest : public testing::TestWithParam<VariantCase>
{
};

// The weights are laid end to end: 50 covers draws 0 to 49, 30 covers 50 to 79, and 80 to 99 show
// nothing. Null objects are enough here, as only the weights decide the index.
TEST_P(EnvironmentVariantTest, FiftyThirtyChances)
{
    EnvironmentMeshController mesh;
    mesh.variants = {{nullptr, 50}, {nullptr, 30}};
    EXPECT_EQ(mesh.VariantForDraw(GetParam().draw), GetParam().shown);
}

// The draws are the first and last of each range, where an off-by-one in the comparison would
// show.
INSTANTIATE_TEST_SUITE_P(Draws, EnvironmentVariantTest,
                         testing::Values(VariantCase{0, 0}, VariantCase{49, 0}, VariantCase{50, 1},
                                         VariantCase{79, 1}, VariantCase{80, -1}, VariantCase{99, -1}));

TEST_F(PlaceholderTest, SceneryVariantIsShownOnItsFirstFrame)
{
    engine::GameObject* model = Template("Tree");
    engine::GameObject* only = engine::GameObject::Create("Blossom", &model->transform());
    only->SetActive(false);
    // A weight of 100 covers each draw from 0 to 99, so the outcome does not hang on chance. The
    // variant starts inactive, so finding it active in the copy means the first frame switched it
    // on.
    model->AddComponent<EnvironmentMeshController>()->variants = {{only, 100}};
    engine::GameObject* copy = engine::Instantiate(*model);
    Step();
    EXPECT_TRUE(copy->Find("Blossom")->activeSelf());
}

} // namespace
