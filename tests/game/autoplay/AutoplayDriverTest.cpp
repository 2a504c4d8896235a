#include "game/track/TrackCatalogueFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/AutoplayInputBackend.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/MainScene.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>

namespace
{

// An obstacle model as the content builds them: its box on the obstacle layer, standing on the road.
struct ObstacleShape
{
    std::string name;
    glm::vec3 center;
    glm::vec3 size;
};

// What the car did on a drive.
struct Drive
{
    bool changedLane = false;
    bool jumped = false;
    bool slid = false;
};

// The main scene's car and track on a code-built catalogue whose every segment holds the same obstacle in the
// middle lane, with the bot at the wheel. The car stays on a long floor of walkable ground.
class AutoplayDriverTest : public TrackCatalogueFixture
{
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void Build(const ObstacleShape& shape)
    {
        SaveManager::Create();
        SaveManager::instance()->playerData.ftueLevel = FTUE_LEVEL::GAME_STARTED;
        Install();
        for (auto* pattern : {&m_Data.tutorialProgressionPattern, &m_Data.firstZoneProgressionPattern,
                              &m_Data.defaultProgressionPattern})
        {
            *pattern = std::vector<LevelEditorEnums::SegmentType>(8, LevelEditorEnums::SegmentType::Easy);
        }
        SegmentController* segment = Segment("WithObstacle", 8);
        engine::GameObject* lane = segment->gameObject().Find("Row4");
        engine::GameObject* obstacle = engine::GameObject::Create(shape.name, &lane->transform());
        obstacle->SetLayer(engine::LayerMask::k_Obstacle);
        auto* box = obstacle->AddComponent<engine::BoxCollider>();
        box->SetCenter(shape.center);
        box->SetSize(shape.size);
        m_Data.easySegments = {segment};

        engine::Physics::IgnoreLayerCollision(MainScene::k_CarLayer, engine::LayerMask::k_Obstacle);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->SetLayer(engine::LayerMask::k_Walkable);
        auto* ground = floor->AddComponent<engine::BoxCollider>();
        ground->SetCenter(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->SetSize(glm::vec3(20.0f, 1.0f, 400.0f)); // rays miss boxes far longer than this

        track = MainScene::BuildTrack();
        car = MainScene::BuildCar();
        track->characterController = car;
        bot = engine::GameObject::Create("Bot")->AddComponent<AutoplayDriver>();
        bot->track = track;
        bot->keys = AutoplayInputBackend::Install();
        car->SetCurrentLife(car->maxLife);
        track->Begin();
    }

    // Steps until the car has driven `distance` or lost its life; answers what it did on the way.
    Drive DriveFor(float distance)
    {
        Drive drive;
        for (int frame = 0; frame < 60 * 60 && car->currentLife() > 0 && track->worldDistance() < distance;
             ++frame)
        {
            Step(1, k_Frame);
            drive.changedLane = drive.changedLane || car->GetCurrentLane() != 1;
            drive.jumped = drive.jumped || car->transform().position().y > 1.5f;
            drive.slid = drive.slid || car->isSliding();
        }
        return drive;
    }

    TrackManager* track = nullptr;
    CharacterInputController* car = nullptr;
    AutoplayDriver* bot = nullptr;
};

// What the bot must do to get past an obstacle in the middle lane of every segment.
struct PassCase
{
    ObstacleShape shape;
    bool Drive::*move;
};

class AutoplayDriverPassTest : public AutoplayDriverTest, public ::testing::WithParamInterface<PassCase>
{
};

TEST_P(AutoplayDriverPassTest, TwoHundredUnitsWithoutALostLife)
{
    Build(GetParam().shape);
    const Drive drive = DriveFor(200.0f);
    EXPECT_EQ(car->currentLife(), 1);
    EXPECT_GE(track->worldDistance(), 200.0f);
    EXPECT_TRUE(drive.*GetParam().move);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, AutoplayDriverPassTest,
    ::testing::Values(PassCase{{"Wall", {0.0f, 1.5f, 0.0f}, {2.0f, 3.0f, 1.0f}}, &Drive::changedLane},
                      // across all three lanes, so only a jump or a slide gets past
                      PassCase{{"Hurdle", {0.0f, 0.45f, 0.0f}, {7.2f, 0.9f, 0.4f}}, &Drive::jumped},
                      PassCase{{"Bar", {0.0f, 1.9f, 0.0f}, {7.2f, 1.0f, 0.5f}}, &Drive::slid}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return param.param.shape.name; });

TEST_F(AutoplayDriverTest, WithoutItsKeysTheCarRunsIntoTheWall)
{
    Build({"Wall", {0.0f, 1.5f, 0.0f}, {2.0f, 3.0f, 1.0f}});
    bot->SetEnabled(false);
    DriveFor(200.0f);
    EXPECT_EQ(car->currentLife(), 0);
}

} // namespace
