/*
 * Checks that the head ends up facing its target after the pose and the look-at turn are combined.
 * Each test sets a target, steps the engine and reads the forward vector.
 */
#include "game/vehicle/HeadLookAt.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace
{

class HeadLookAtTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        head = engine::GameObject::Create("Head")->AddComponent<HeadLookAt>();
        head->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    }

    glm::vec3 Facing() const { return head->transform().forward(); }

    HeadLookAt* head = nullptr;
};

TEST_F(HeadLookAtTest, TurnsTheHeadTowardTheTarget)
{
    head->target = glm::vec3(5.0f, 1.0f, 0.0f);
    Step();
    EXPECT_NEAR(Facing().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Facing().z, 0.0f, 1e-5f);
}

// The turn must start from the pose each frame. If 90 degrees were added to the last result
// instead, ten frames would make 900 degrees and leave the head facing backwards, with x near 0.
TEST_F(HeadLookAtTest, AHeadTheAnimatorLeavesAloneDoesNotKeepTurning)
{
    head->target = glm::vec3(5.0f, 1.0f, 0.0f);
    Step(10);
    EXPECT_NEAR(Facing().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Facing().z, 0.0f, 1e-5f);
}

TEST_F(HeadLookAtTest, TheTurnComesOnTopOfThePose)
{
    head->target = glm::vec3(0.0f, 1.0f, 5.0f);                     // straight ahead: no turn of its own
    head->transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f)); // the pose looks right
    Step();
    EXPECT_NEAR(Facing().x, 1.0f, 1e-5f);
}

} // namespace
