// Missions through the run of the shipped scene "Main": the track manager starts them with each new run and
// feeds them every moving frame, with the distance of the one run, the coins the car picks up and the
// slides; a continue goes on where the run was.
#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/persistence/PickupMission.h"
#include "game/persistence/SingleRunMission.h"
#include "game/persistence/SlidingMission.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

namespace
{

class MainSceneMissionsTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
        // A player past the lessons, whose car passes through everything: the run is never cut short.
        SaveManager::Create();
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        SaveManager::instance()->playerCheats.invincible = true;
        auto& missions = record().MissionBaseList.missions;
        missions.clear();
        for (MissionType kind : {MissionType::SINGLE_RUN, MissionType::PICKUP, MissionType::SLIDING})
        {
            missions.push_back(MissionBase::GetNewMissionFromType(kind));
            missions.back()->Created();
        }
        state = LoadMain();
        ASSERT_NE(state, nullptr);
        StepUntilMoving();
    }

    void StepUntilMoving()
    {
        for (int frame = 0; frame < 400 && !Track().isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(Track().isMoving());
    }

    TrackManager& Track() const { return *state->trackManager; }
    CharacterInputController& Car() const { return *Track().characterController; }
    MissionBase& Mission(MissionType kind) const
    {
        for (const auto& mission : record().MissionBaseList.missions)
        {
            if (mission->GetMissionType() == kind)
            {
                return *mission;
            }
        }
        throw std::logic_error("no such mission");
    }

    // A coin of the shipped theme on the road just ahead of the car, for it to pick up.
    void PlaceCoin() const
    {
        engine::GameObject* coin = engine::Instantiate(*ThemeDatabase::Instance()->data->coinTemplate);
        coin->transform().SetPosition(Car().transform().position() + glm::vec3(0.0f, 0.0f, 3.0f));
        coin->SetActive(true);
    }

    engine::ScriptedInputBackend* input = nullptr;
    GameState* state = nullptr;
};

TEST_F(MainSceneMissionsTest, TheRunsDistanceCoinsAndSlidesReachTheMissions)
{
    Step(120, k_Frame);
    EXPECT_GT(Track().worldDistance(), 10.0f);
    EXPECT_NEAR(Mission(MissionType::SINGLE_RUN).progress, Track().worldDistance(), 0.5f);

    const int coinsBefore = Car().coins();
    const float pickedBefore = Mission(MissionType::PICKUP).progress;
    PlaceCoin();
    Step(30, k_Frame);
    ASSERT_GT(Car().coins(), coinsBefore) << "the car picked the coin up";
    EXPECT_FLOAT_EQ(Mission(MissionType::PICKUP).progress,
                    pickedBefore + static_cast<float>(Car().coins() - coinsBefore));
    EXPECT_FLOAT_EQ(Mission(MissionType::PICKUP).progress, static_cast<float>(Car().coins()));

    EXPECT_FLOAT_EQ(Mission(MissionType::SLIDING).progress, 0.0f) << "driving is not sliding";
    input->PressKey(engine::KeyCode::DownArrow);
    Step(1, k_Frame);
    ASSERT_TRUE(Car().isSliding());
    const float slideStart = Track().worldDistance();
    float slideEnd = slideStart;
    for (int frame = 0; frame < 300 && Car().isSliding(); ++frame)
    {
        Step(1, k_Frame);
        slideEnd = Track().worldDistance();
    }
    ASSERT_FALSE(Car().isSliding());
    Step(30, k_Frame);
    const float slid = Mission(MissionType::SLIDING).progress;
    EXPECT_GT(slid, MainScene::k_SlideLength * 0.9f);
    EXPECT_NEAR(slid, slideEnd - slideStart, Track().speed() * 2.0f * k_Frame);
}

TEST_F(MainSceneMissionsTest, AContinueGoesOnWhereTheRunWasAndANewRunStartsTheDistanceAgain)
{
    Step(120, k_Frame);
    PlaceCoin();
    Step(30, k_Frame);
    ASSERT_GT(Car().coins(), 0);
    const float distance = Mission(MissionType::SINGLE_RUN).progress;
    const float picked = Mission(MissionType::PICKUP).progress;

    // The continue after a crash: the same run goes on from the current segment's end.
    Track().StopMove();
    Track().SetIsRerun(true);
    Track().Begin();
    Track().SetIsRerun(false);
    StepUntilMoving();
    Step(30, k_Frame);
    EXPECT_GE(Mission(MissionType::SINGLE_RUN).progress, distance) << "the run's distance goes on";
    EXPECT_NEAR(Mission(MissionType::SINGLE_RUN).progress, Track().worldDistance(), 0.5f);
    EXPECT_GE(Mission(MissionType::PICKUP).progress, picked);
    EXPECT_FLOAT_EQ(Mission(MissionType::PICKUP).progress, static_cast<float>(Car().coins()))
        << "every coin of the run counted once";

    // The final crash and a new run.
    const float pickedAtCrash = Mission(MissionType::PICKUP).progress;
    Car().SetCurrentLife(0);
    ASSERT_TRUE(RunAgainAfterTheCrash(*state));
    EXPECT_FLOAT_EQ(Mission(MissionType::SINGLE_RUN).progress, 0.0f) << "a new run starts from 0";
    StepUntilMoving();
    Step(60, k_Frame);
    EXPECT_NEAR(Mission(MissionType::SINGLE_RUN).progress, Track().worldDistance(), 0.5f);
    EXPECT_FLOAT_EQ(Mission(MissionType::PICKUP).progress, pickedAtCrash + static_cast<float>(Car().coins()))
        << "coins add up over the runs";
}

} // namespace
