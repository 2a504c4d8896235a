/*
 * Builds a small hint by hand and steps it in 0.05 s frames to pin down its two looping
 * animations, the swiping hand and the arrows that light in turn. Both start when the container is
 * activated and are killed when it is hidden. The rotation cases check how a direction turns the
 * panel and the hand, and the last tests cover the separate bobbing pointer and the hint that
 * CreateHint assembles itself.
 */
#include "game/ui/TutorialUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TutorialHandAnimation.h"

#include "support/EngineTest.h"

#include <cmath>
#include <string>

namespace
{
constexpr float k_Frame = 0.05f;
constexpr glm::vec4 k_Clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 k_White{1.0f};

float ScreenAngle(const engine::Transform& transform)
{
    // Euler angles come back in (-180, 180]; 180 and -180 are the same turn.
    const float z = transform.eulerAngles().z;
    return std::abs(std::abs(z) - 180.0f) < 1e-3f ? 180.0f : z;
}

class TutorialUITest : public testing_support::EngineTest
{
protected:
    // Container > Panel (the hint, at height 50) > Arrow0..2, Hand; built hidden, shown by Show().
    void SetUp() override
    {
        EngineTest::SetUp();
        m_Container = &engine::RectTransform::Create("Container")->gameObject();
        // Hidden before the hint is added, so that the arrows and the hand are already assigned
        // when activation starts the animations.
        m_Container->SetActive(false);
        engine::RectTransform* panel = engine::RectTransform::Create("Panel", &m_Container->transform());
        // A height other than zero shows that the hand's travel is measured from the panel's own
        // height: its targets are 250 and -150, not 200 and -200.
        panel->transform().SetLocalPosition(glm::vec3(0.0f, 50.0f, 0.0f));
        m_Hint = panel->gameObject().AddComponent<TutorialUI>();
        for (int i = 0; i < 3; ++i)
        {
            m_Arrows[i] = engine::RectTransform::Create("Arrow" + std::to_string(i), &panel->transform())
                              ->gameObject()
                              .AddComponent<engine::Image>();
            m_Hint->arrows[static_cast<size_t>(i)] = m_Arrows[i];
        }
        m_Hand = engine::RectTransform::Create("Hand", &panel->transform())
                     ->gameObject()
                     .AddComponent<engine::Image>();
        m_Hint->hand = m_Hand;
    }

    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }
    float handY() const { return m_Hand->transform().localPosition().y; }
    float handScale() const { return m_Hand->transform().localScale().x; }

    engine::GameObject* m_Container = nullptr;
    TutorialUI* m_Hint = nullptr;
    engine::Image* m_Arrows[3] = {};
    engine::Image* m_Hand = nullptr;
};

// One direction with the z angles, in degrees, expected afterwards as ScreenAngle() reports them.
struct RotationCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Direction direction;
    float panel;
    float hand;
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from the
// test base class and a second copy of it would be ambiguous.
class TutorialRotationTest : public TutorialUITest, public ::testing::WithParamInterface<RotationCase>
{
};

TEST_P(TutorialRotationTest, TurnsPanelAndHandToTheAskedSwipe)
{
    // Odd starting angles tell a direction that leaves the rotation alone from one that resets it
    // to zero.
    m_Hint->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 10.0f));
    m_Hand->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 20.0f));
    m_Hint->SetRotationByDirection(GetParam().direction);
    EXPECT_NEAR(ScreenAngle(m_Hint->transform()), GetParam().panel, 1e-3f);
    EXPECT_NEAR(ScreenAngle(m_Hand->transform()), GetParam().hand, 1e-3f);
}

std::string RotationName(const ::testing::TestParamInfo<RotationCase>& param)
{
    return param.param.name;
}

// Up and None leave the angles set before (10 and 20).
INSTANTIATE_TEST_SUITE_P(Directions, TutorialRotationTest,
                         ::testing::Values(RotationCase{"Left", Direction::Left, 90.0f, -90.0f},
                                           RotationCase{"Right", Direction::Right, -90.0f, 90.0f},
                                           RotationCase{"Down", Direction::Down, 180.0f, 180.0f},
                                           RotationCase{"Up", Direction::Up, 10.0f, 20.0f},
                                           RotationCase{"None", Direction::None, 10.0f, 20.0f}),
                         RotationName);

// Follows one round of the hand with game time stopped. It has grown in by 0.2 s, reached the top
// at 1.6 s and shrunk away by 1.8 s; at 1.95 s it is on its way to the bottom, and at 2.1 s it is
// growing again.
TEST_F(TutorialUITest, ShownHintStartsClearAndTheHandSwipesInRealTime)
{
    engine::Time::SetTimeScale(0.0f);
    m_Container->SetActive(true);
    EXPECT_EQ(m_Hand->color(), k_Clear);
    EXPECT_FLOAT_EQ(handScale(), 0.0f);
    for (engine::Image* arrow : m_Arrows)
    {
        EXPECT_EQ(arrow->color(), k_Clear);
    }

    Run(0.2f);
    EXPECT_NEAR(handScale(), 1.0f, 1e-5f);
    EXPECT_NEAR(m_Hand->color().a, 1.0f, 1e-5f);
    Run(1.4f);
    EXPECT_NEAR(handY(), 50.0f + 200.0f, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(handScale(), 0.0f, 1e-5f);
    EXPECT_NEAR(m_Hand->color().a, 0.0f, 1e-5f);
    // Heading for 200 below the panel's height while hidden (the loop's last frame lands on its start).
    Run(0.15f);
    // The hand must be between -150 and -100 here, close to the low start of the next swipe but
    // not yet on it.
    EXPECT_LT(handY(), -100.0f);
    EXPECT_GT(handY(), 50.0f - 200.0f);
    // The loop starts over: growing again.
    Run(0.15f);
    EXPECT_GT(handScale(), 0.0f);
    EXPECT_LT(handScale(), 1.0f);
}

// Sampled every 0.4 s, which is 8 frames. The arrows turn white at 0.4, 0.8 and 1.2 s and are
// clear again at 1.2, 1.6 and 2.0 s, so two neighbours can be lit together. At 2.4 s the first is
// white again, which makes a round 2 s long.
TEST_F(TutorialUITest, ArrowsLightOneAfterTheOtherThenFade)
{
    m_Container->SetActive(true);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[0]->color(), k_White);
    EXPECT_EQ(m_Arrows[1]->color(), k_Clear);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[1]->color(), k_White);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[2]->color(), k_White);
    EXPECT_EQ(m_Arrows[0]->color(), k_Clear);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[1]->color(), k_Clear);
    EXPECT_EQ(m_Arrows[2]->color(), k_White);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[2]->color(), k_Clear);
    Run(0.4f);
    EXPECT_EQ(m_Arrows[0]->color(), k_White);
}

TEST_F(TutorialUITest, HidingTheHintKillsBothLoops)
{
    m_Container->SetActive(true);
    Run(0.3f);
    EXPECT_TRUE(m_Hint->handSequence.isActive());
    EXPECT_TRUE(m_Hint->arrowsSequence.isActive());
    m_Container->SetActive(false);
    EXPECT_FALSE(m_Hint->handSequence.isActive());
    EXPECT_FALSE(m_Hint->arrowsSequence.isActive());
    // Counts the tweens of the whole engine, so one left running outside the two sequences would
    // show up as well.
    EXPECT_EQ(engine::Tweens::activeCount(), 0);
}

// The bob is relative to where the object starts: from 300 down to 280 in 0.2 s, back by 0.4 s and
// down again at 0.6 s. The fixture's own hint stays hidden and plays no part.
TEST_F(TutorialUITest, HandAnimationBobsTwentyUnitsInRealTime)
{
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject* picture = &engine::RectTransform::Create("Pointer")->gameObject();
    picture->transform().SetLocalPosition(glm::vec3(0.0f, 300.0f, 0.0f));
    picture->AddComponent<TutorialHandAnimation>();
    Run(0.2f);
    EXPECT_NEAR(picture->transform().localPosition().y, 280.0f, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(picture->transform().localPosition().y, 300.0f, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(picture->transform().localPosition().y, 280.0f, 1e-3f);
}
} // namespace

namespace
{
TEST_F(TutorialUITest, CreateHintBuildsACanvasContainerPanelArrowsAndHand)
{
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    TutorialUI& hint = TutorialUI::CreateHint(marker->transform());
    // The chain upwards is panel, container, canvas, marker; the container is asserted before its
    // own parent is followed.
    engine::Transform* container = hint.transform().parent();
    ASSERT_NE(container, nullptr);
    const auto* canvas = container->parent()->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder(), TutorialUI::k_SortOrder);
    EXPECT_EQ(container->parent()->parent(), &marker->transform());
    for (const auto& arrow : hint.arrows)
    {
        // Asserted rather than expected, since the next lines read through the arrow.
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->sprite());
        EXPECT_EQ(arrow->transform().parent(), &hint.transform());
    }
    ASSERT_TRUE(hint.hand);
    EXPECT_TRUE(hint.hand->sprite());
    EXPECT_TRUE(hint.handSequence.isActive()) << "shown at once, so it animates";
}
} // namespace
