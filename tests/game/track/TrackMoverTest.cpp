// A mover's frame slide taken in shares: what a share brings it to is where it stands for whatever moves
// next in the frame, and the frame's slide comes out whole however it is shared.
#include "TrackCatalogueFixture.h"

#include "game/track/placeholders/TrackMover.h"

#include <vector>

namespace
{

// Takes the given shares of the frame's slide in its Update, noting where the mover stood after each.
class ShareTaker : public engine::Component
{
public:
    std::vector<float> shares;
    engine::Ref<engine::GameObject> mover;
    std::vector<float> seen;

protected:
    void Update() override
    {
        for (float share : shares)
        {
            TrackMover::AdvanceAll(share);
            seen.push_back(mover->transform().position().z);
        }
    }
};

class TrackMoverTest : public TrackCatalogueFixture
{
protected:
    static constexpr float k_Frame = 0.05f;

    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        track = &IdleTrack(true);
        engine::GameObject* object = engine::GameObject::Create("Mover");
        object->transform().SetPosition(glm::vec3(0.0f, 0.0f, 50.0f));
        mover = object->AddComponent<TrackMover>();
        taker = engine::GameObject::Create("Taker")->AddComponent<ShareTaker>();
        taker->mover = object;
    }

    float z() const { return mover->transform().position().z; }

    TrackManager* track = nullptr;
    TrackMover* mover = nullptr;
    ShareTaker* taker = nullptr;
};

TEST_F(TrackMoverTest, SharesOfAFrameMoveItStepByStepAndTheFrameComesOutWhole)
{
    mover->SetOff();
    taker->shares = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    Step(1, k_Frame);
    const float slide = mover->speed * k_Frame;
    ASSERT_EQ(taker->seen.size(), 3u);
    EXPECT_NEAR(taker->seen[0], 50.0f - slide / 3.0f, 1e-4f);
    EXPECT_NEAR(taker->seen[1], 50.0f - 2.0f * slide / 3.0f, 1e-4f);
    EXPECT_NEAR(taker->seen[2], 50.0f - slide, 1e-4f);
    EXPECT_NEAR(z(), 50.0f - slide, 1e-4f) << "nothing is left for the end of the frame";

    taker->shares = {0.5f};
    Step(1, k_Frame);
    EXPECT_NEAR(taker->seen.back(), 50.0f - 1.5f * slide, 1e-4f) << "a new frame starts a new slide";
    EXPECT_NEAR(z(), 50.0f - 2.0f * slide, 1e-4f) << "the rest is taken after the frame's updates";

    taker->shares = {};
    Step(1, k_Frame);
    EXPECT_NEAR(z(), 50.0f - 3.0f * slide, 1e-4f) << "with no shares taken the whole slide comes at the end";
}

TEST_F(TrackMoverTest, AMoverStandsUntilSetOffAndWhileTheTrackStands)
{
    taker->shares = {0.5f, 1.0f};
    Step(2, k_Frame);
    EXPECT_FLOAT_EQ(z(), 50.0f) << "not set off";
    mover->SetOff();
    track->StopMove();
    Step(2, k_Frame);
    EXPECT_FLOAT_EQ(z(), 50.0f) << "the track stands";
    track->StartMove();
    Step(1, k_Frame);
    EXPECT_NEAR(z(), 50.0f - mover->speed * k_Frame, 1e-4f);
}

} // namespace
