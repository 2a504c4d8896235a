/*
 * Checks a vertical scroll view under scripted drags, taps and direct calls. The fixture lays 1200
 * units of content under a 400-unit view, which leaves 800 to scroll. The content's y is 0 at the
 * top end and 800 at the bottom, while the normalised position runs the other way, from 1 at the
 * top to 0. Drags move the content frame by frame, and after release, inertia and the pull back to
 * the ends take over, so tests step further frames before checking where it settles.
 */
#include "engine/ui/ScrollRect.h"
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using ui_testing::Placement;

// A 400x400 vertical scroll view at the screen's centre over a 400x1200 content, top ends aligned.
class ScrollRectTest : public ui_testing::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        auto* background = Make<Image>(*canvas, "scroll", {{400, 400}});
        background->gameObject().AddComponent<RectMask>();
        m_Scroll = background->gameObject().AddComponent<ScrollRect>();
        m_Content = MakeRect(*background, "content", {{400, 1200}, {0, 0}, {0, 1}, {0, 1}, {0, 1}});
        m_Scroll->SetContent(m_Content);
        // Sideways scrolling is off for all tests, so a slanted drag may only move the content up
        // or down.
        m_Scroll->SetHorizontal(false);
    }

    float ContentY() const { return m_Content->anchoredPosition().y; }

    ScrollRect* m_Scroll = nullptr;
    RectTransform* m_Content = nullptr;
    // Screen points have y pointing up, so adding to y moves the finger up and brings lower
    // content into view.
    const glm::vec2 m_Centre = FromTop(540, 960);
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger)
{
    // Without inertia the content must stay exactly where the finger leaves it, which the last
    // check relies on.
    m_Scroll->SetInertia(false);
    auto& input = ScriptInput();
    input.TouchDown(m_Centre);
    for (int frame = 1; frame <= 4; ++frame)
    {
        // The finger jumps 30 units sideways once and climbs 50 in each frame, ending 200 up.
        input.TouchMove(m_Centre + glm::vec2(30.0f, 50.0f * static_cast<float>(frame)), 0, frame);
    }
    Step(5);
    EXPECT_TRUE(m_Scroll->isDragging());
    // The drag starts where the finger passed the threshold, 50 units up, so 150 of the 200 count.
    EXPECT_FLOAT_EQ(ContentY(), 150.0f);
    EXPECT_FLOAT_EQ(m_Content->anchoredPosition().x, 0.0f) << "horizontal scrolling is off";
    input.TouchUp();
    PlayInput(input);
    EXPECT_FALSE(m_Scroll->isDragging());
    EXPECT_FLOAT_EQ(ContentY(), 150.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds)
{
    m_Scroll->SetMovementType(MovementType::Clamped);
    auto& input = ScriptInput();
    // Pulls down while already at the top end, so nothing may move.
    input.Drag(m_Centre, m_Centre - glm::vec2(0, 300), 3);
    PlayInput(input);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_FLOAT_EQ(m_Scroll->verticalNormalizedPosition(), 1.0f);

    input.Drag(m_Centre, m_Centre + glm::vec2(0, 900), 3);
    // A second drag, scheduled after the first, since one may fall short of the full 800 units.
    input.Drag(m_Centre, m_Centre + glm::vec2(0, 900), 3, 0, 6);
    PlayInput(input);
    // Leaves time for any glide to end. Reaching the end must also bring the speed to exactly
    // zero.
    Step(120);
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
    EXPECT_NEAR(m_Scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_EQ(m_Scroll->velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ElasticContentOvershootsLessThanTheDragAndSpringsBack)
{
    auto& input = ScriptInput();
    input.TouchDown(m_Centre);
    input.TouchMove(m_Centre - glm::vec2(0, 20), 0, 1);
    // Pulls 200 units further down from the top end. A position between 0 and -200 shows that the
    // content follows, but with resistance.
    input.TouchMove(m_Centre - glm::vec2(0, 220), 0, 2);
    Step(3);
    EXPECT_LT(ContentY(), 0.0f);
    EXPECT_GT(ContentY(), -200.0f);
    input.TouchUp();
    // Two frames after release the content is still past the end, so it returns gradually and
    // doesn't jump.
    Step(2);
    EXPECT_LT(ContentY(), 0.0f);
    Step(60);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown)
{
    auto& input = ScriptInput();
    // Climbs 300 units in a few frames, fast enough to leave a clear speed on release.
    input.Drag(m_Centre - glm::vec2(0, 150), m_Centre + glm::vec2(0, 150), 5);
    Step(6);
    const float released = ContentY();
    const float speed = m_Scroll->velocity().y;
    EXPECT_GT(speed, 1000.0f);
    Step(10);
    EXPECT_GT(ContentY(), released + 50.0f);
    EXPECT_LT(m_Scroll->velocity().y, speed);
    // Long enough for the glide to die out. The speed must end at exactly zero, and the half unit
    // allows for a small rest beyond the end at 800.
    Step(600);
    EXPECT_EQ(m_Scroll->velocity(), glm::vec2(0.0f));
    EXPECT_LE(ContentY(), 800.5f);
}

TEST_F(ScrollRectTest, ATouchStopsTheGlide)
{
    // Starts a glide from code, so no earlier touch is involved.
    m_Scroll->SetVelocity({0, 2000});
    Step(3);
    EXPECT_GT(m_Scroll->velocity().y, 0.0f);
    auto& input = ScriptInput();
    // The finger only rests and never moves, so the press alone must stop the content and not a
    // drag.
    input.TouchDown(m_Centre);
    Step();
    const float held = ContentY();
    EXPECT_EQ(m_Scroll->velocity(), glm::vec2(0.0f));
    Step(5);
    EXPECT_FLOAT_EQ(ContentY(), held);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent)
{
    m_Scroll->SetVerticalNormalizedPosition(0.5f);
    // The position is (1 - 0.5) * 800 = 400, and it applies at once without a frame.
    EXPECT_FLOAT_EQ(ContentY(), 400.0f);
    EXPECT_NEAR(m_Scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    m_Scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
    m_Scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ValueChangesAreReported)
{
    std::vector<glm::vec2> reported;
    m_Scroll->onValueChanged().AddListener([&](glm::vec2 position) { reported.push_back(position); });
    // Idle frames must stay silent: only a real change is reported.
    Step(2);
    EXPECT_TRUE(reported.empty());
    m_Scroll->SetVerticalNormalizedPosition(0.25f);
    Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsInsteadOfClicking)
{
    auto* cellImage =
        Make<Image>(*m_Content, "cell", {{400, 200}, {0, -100}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}});
    auto* cell = cellImage->gameObject().AddComponent<Button>();
    int clicks = 0;
    cell->onClick().AddListener([&] { ++clicks; });
    auto& input = ScriptInput();
    // The view's top is at 960 - 200 = 760 and the cell starts 100 below it, so this point lies
    // right on the cell's top edge.
    const glm::vec2 onCell = FromTop(540, 860);
    input.Tap(onCell);
    PlayInput(input);
    EXPECT_EQ(clicks, 1);

    // Starts on the same spot as the tap that clicked, but moves 100 units up. The count must stay
    // at 1 while the content scrolls.
    input.Drag(onCell, onCell + glm::vec2(0, 100), 4);
    PlayInput(input);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ContentY(), 50.0f);
}
