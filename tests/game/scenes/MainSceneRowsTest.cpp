// The shipped scene "Main" over the shipped content: a laid-out segment's rows are built over the frames
// after it, a few a frame, and the car never comes within reach of a row not yet built, at sixty and at
// twenty frames a second.
#include "game/autoplay/MainSceneFixture.h"

#include "game/track/run/RowBuilder.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>
#include <limits>

namespace
{

class MainSceneRowsTest : public MainSceneFixture, public testing::WithParamInterface<FrameRate>
{
protected:
    struct Waiting
    {
        int rows = 0;                                      // rows of live segments not yet built
        float nearest = std::numeric_limits<float>::max(); // how far ahead of the car the nearest starts
    };

    static Waiting WaitingRows(const TrackManager& track)
    {
        Waiting waiting;
        const float carZ = track.characterController->transform().position().z;
        for (const auto* list : {&track.pastSegments(), &track.segments()})
        {
            for (const engine::Ref<SegmentController>& segment : *list)
            {
                for (const RowController* row :
                     segment->gameObject().GetComponentsInChildren<RowController>(true))
                {
                    if (!row->gameObject().activeSelf())
                    {
                        const float start =
                            row->transform().position().z - 0.5f * SegmentController::laneTileDepth;
                        ++waiting.rows;
                        waiting.nearest = std::min(waiting.nearest, start - carZ);
                    }
                }
            }
        }
        return waiting;
    }
};

TEST_P(MainSceneRowsTest, RowsAreBuiltAFewAFrameAndNoneInReachOfTheCarIsMissing)
{
    const float frameTime = GetParam().frameTime;
    GameState* state = BotRunUnderWay(frameTime);
    ASSERT_NE(state, nullptr);
    SaveManager::instance()->playerCheats.invincible = true;
    TrackManager& track = *state->trackManager;
    EXPECT_GE(WaitingRows(track).nearest, RowBuilder::k_Reach)
        << "the car starts with unbuilt rows before it";

    // How near the car came to an unbuilt row, counted from where the car was when the frame began.
    float nearestWaiting = std::numeric_limits<float>::max();
    int framesWithRowsWaiting = 0;
    long mostRowsInAFrame = 0;
    const int frames = static_cast<int>(60.0f / frameTime);
    for (int frame = 0; frame < frames && track.isMoving(); ++frame)
    {
        const long built = track.rowsBuilt();
        const float distance = track.worldDistance();
        Step(1, frameTime);
        mostRowsInAFrame = std::max(mostRowsInAFrame, track.rowsBuilt() - built);
        const Waiting waiting = WaitingRows(track);
        framesWithRowsWaiting += waiting.rows > 0 ? 1 : 0;
        nearestWaiting = std::min(nearestWaiting, waiting.nearest + track.worldDistance() - distance);
    }
    EXPECT_TRUE(track.isMoving());
    EXPECT_GT(track.worldDistance(), 900.0f) << "the car drove for the whole minute, past a zone's end";
    EXPECT_GE(nearestWaiting, RowBuilder::k_Reach) << "a row within reach of the car was not built";
    EXPECT_GT(framesWithRowsWaiting, 0) << "every segment was built in the frame that laid it out";
    EXPECT_LE(mostRowsInAFrame, RowBuilder::k_RowsPerFrame) << "a frame of the drive built a whole segment";
}

INSTANTIATE_TEST_SUITE_P(Devices, MainSceneRowsTest, k_SlowAndFastFrames, FrameRateName);

} // namespace
