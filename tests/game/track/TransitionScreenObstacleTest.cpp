/*
 * Checks what an impact with the obstacle does to a car, with and without invincibility. An impact
 * hides the model and, for an invincible car, raises the transition screen at once; the lane
 * change follows some frames later while the screen is still up. The tests call Impact directly
 * and then step frames to watch that sequence.
 */
#include "game/track/placeholders/TransitionScreenObstacle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/ui/TransitionScreen.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include "support/EngineTest.h"

namespace
{
class TransitionScreenObstacleTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::GameObject* carObject = engine::GameObject::Create("Car");
        carObject->AddComponent<engine::CharacterController>();
        m_Car = carObject->AddComponent<CharacterInputController>();
        // The car and collider components are switched off, so a lane change seen here comes from
        // the obstacle rather than from their own updates. The obstacle's lane 2 differs from the
        // starting lane 1, which makes the move visible.
        m_Car->SetEnabled(false);
        m_Collider = engine::GameObject::Create("Collider", &carObject->transform())
                         ->AddComponent<CharacterCollider>();
        m_Collider->SetEnabled(false);
        m_Collider->controller = m_Car;

        engine::GameObject* obstacleObject = engine::GameObject::Create("Gate");
        m_Model = engine::GameObject::Create("Model", &obstacleObject->transform());
        m_Obstacle = obstacleObject->AddComponent<TransitionScreenObstacle>();
        m_Obstacle->obstacleReference = m_Model;
        m_Obstacle->lane = 2;
        m_Screen = TransitionScreen::Instance();
    }

    // Adding 0.5 rounds to the nearest whole frame: 0.12 / 0.02 can come out just under 6, and a
    // plain cast would then run 5.
    void Run(float seconds, float frame = 0.02f) { Step(static_cast<int>(seconds / frame + 0.5f), frame); }

    CharacterInputController* m_Car = nullptr;
    CharacterCollider* m_Collider = nullptr;
    engine::GameObject* m_Model = nullptr;
    TransitionScreenObstacle* m_Obstacle = nullptr;
    TransitionScreen* m_Screen = nullptr;
};

TEST_F(TransitionScreenObstacleTest, AnInvincibleCarIsMovedToTheLaneBehindAWhiteFlash)
{
    m_Collider->SetInvincibleExplicit(true);
    engine::Time::SetTimeScale(0.0f); // the flash runs in real time
    m_Obstacle->Impact(*m_Collider);
    EXPECT_FALSE(m_Model->activeSelf());
    EXPECT_TRUE(m_Screen->isTransitionScreenActive);
    EXPECT_EQ(m_Car->GetCurrentLane(), 1);

    Run(0.1f);
    EXPECT_EQ(m_Car->GetCurrentLane(), 2);
    EXPECT_TRUE(m_Screen->isTransitionScreenActive) << "white, waiting to clear";
    Run(0.1f);
    EXPECT_TRUE(m_Screen->isTransitionScreenActive) << "clearing";
    Run(0.12f);
    EXPECT_FALSE(m_Screen->isTransitionScreenActive);
}

TEST_F(TransitionScreenObstacleTest, AnyOtherCarOnlyHitsIt)
{
    m_Obstacle->Impact(*m_Collider);
    EXPECT_FALSE(m_Model->activeSelf());
    EXPECT_FALSE(m_Screen->isTransitionScreenActive);
    // Longer than the whole flash in the test above, so a delayed lane change would have shown.
    Run(0.5f);
    EXPECT_EQ(m_Car->GetCurrentLane(), 1);
}
} // namespace
