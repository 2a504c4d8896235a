/*
 * Checks a scroll list that comes to rest with one cell centred in its viewport, driving it by
 * direct calls and by scripted touches. Build makes the whole hierarchy and adds a listener that
 * records every settled index in m_Settled, so a test can see both where the content stopped and
 * how often the list reported it. ContentAlong gives the content's offset on the scrolling axis,
 * compared with multiples of 220, a cell plus its gap. Frames are stepped by hand, so moves can be
 * looked at part way and after their end.
 */
#include "engine/ui/SnapScrollList.h"
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_testing::Placement;

// Five 200x200 cells, 20 apart, in a 600x300 viewport at the screen's centre. Cell i is centred when
// the content sits at -220 i (horizontal) or +220 i (vertical).
class SnapScrollListTest : public ui_testing::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeEventSystem();
    }

    void Build(bool vertical)
    {
        Canvas* canvas = MakeCanvas();
        auto* background = Make<Image>(*canvas, "list", {{600, 300}});
        background->gameObject().AddComponent<RectMask>();
        m_Scroll = background->gameObject().AddComponent<ScrollRect>();
        // Exactly one axis is enabled. The list is not told its direction here, so isVertical has
        // to follow from the scroll rect.
        m_Scroll->SetHorizontal(!vertical);
        m_Scroll->SetVertical(vertical);
        m_Content = MakeRect(*background, "content");
        m_Scroll->SetContent(m_Content);
        for (int index = 0; index < 5; ++index)
        {
            Make<Image>(*m_Content, "cell" + std::to_string(index), {{200, 200}});
        }
        m_List = background->gameObject().AddComponent<SnapScrollList>();
        m_List->SetSpacing(20.0f);
        m_List->onCellSettled().AddListener([this](int index) { m_Settled.push_back(index); });
        // One frame runs so that the cells are laid out before a test reads any position.
        Step();
    }

    float ContentAlong() const
    {
        return m_List->isVertical() ? m_Content->anchoredPosition().y : m_Content->anchoredPosition().x;
    }

    ScrollRect* m_Scroll = nullptr;
    RectTransform* m_Content = nullptr;
    SnapScrollList* m_List = nullptr;
    std::vector<int> m_Settled;
    const glm::vec2 m_Centre = FromTop(540, 960);
};

TEST_F(SnapScrollListTest, LaysTheCellsOutWithRoomToCentreTheEnds)
{
    Build(false);
    EXPECT_EQ(m_List->cellCount(), 5);
    // The 200 at each end is (600 - 200) / 2, the room an end cell needs to reach the middle of
    // the viewport. The total is 1480.
    EXPECT_FLOAT_EQ(m_Content->rect().width(), 200 + 5 * 200 + 4 * 20 + 200);
    EXPECT_EQ(m_List->NearestCell(), 0);
    // Cell 0 starts centred: its middle is the viewport's middle, x 540 on screen.
    const glm::vec4 first = m_List->GetCell(0)->screenRect();
    EXPECT_NEAR(first.x + first.z * 0.5f, 540.0f, 0.01f);
    const glm::vec4 second = m_List->GetCell(1)->screenRect();
    EXPECT_NEAR(second.x - first.x, 220.0f, 0.01f);
}

TEST_F(SnapScrollListTest, ScrollToCellJumpsOrEasesAndSettlesOnce)
{
    Build(false);
    m_List->ScrollToCell(3, false);
    // Cell 3 sits at -220 * 3. No frame has run since the call, so a jump moves and settles inside
    // it.
    EXPECT_FLOAT_EQ(ContentAlong(), -660.0f);
    EXPECT_EQ(m_List->currentCell(), 3);
    EXPECT_EQ(m_Settled, (std::vector<int>{3}));

    m_List->ScrollToCell(1, true);
    EXPECT_TRUE(m_List->isMoving());
    // Four frames in, the content must be strictly between the two cells, with nothing new
    // reported yet.
    Step(4);
    EXPECT_GT(ContentAlong(), -660.0f);
    EXPECT_LT(ContentAlong(), -220.0f);
    EXPECT_EQ(m_Settled.size(), 1u);
    Step(20);
    EXPECT_FLOAT_EQ(ContentAlong(), -220.0f);
    EXPECT_EQ(m_Settled, (std::vector<int>{3, 1}));
    EXPECT_FALSE(m_List->isMoving());

    m_List->ScrollToCellOver(4, 1.0f);
    // With frames of 1/60 s, 30 are half of the move and the 40 after them pass its end.
    Step(30);
    EXPECT_TRUE(m_List->isMoving()) << "half way through a one-second move";
    Step(40);
    EXPECT_FLOAT_EQ(ContentAlong(), -880.0f);
    EXPECT_EQ(m_Settled.back(), 4);
}

TEST_F(SnapScrollListTest, AReleasedDragSettlesOnTheNearestCellOnce)
{
    Build(false);
    // Without inertia the content stops where the finger leaves it, so the release position alone
    // decides the cell.
    m_Scroll->SetInertia(false);
    struct Case
    {
        float dragLeft; // beyond the first step, which only passes the threshold
        int cell;
    };
    // Traced from offset 0: 200 left gives -200, nearest -220, cell 1. Then 80 left gives -300,
    // still nearest -220. Then 150 left gives -370, nearest -440, cell 2. Then 300 right gives
    // -140, nearest -220, cell 1.
    const Case cases[] = {{200.0f, 1}, {80.0f, 1}, {150.0f, 2}, {-300.0f, 1}};
    // Each case starts from where the previous one settled.
    auto& input = ScriptInput();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.dragLeft);
        // Cleared for each case, so that the comparison below also catches a second report of the
        // same cell.
        m_Settled.clear();
        const glm::vec2 firstStep(test.dragLeft > 0 ? -20.0f : 20.0f, 0.0f);
        input.TouchDown(m_Centre);
        input.TouchMove(m_Centre + firstStep, 0, 1);
        input.TouchMove(m_Centre + firstStep - glm::vec2(test.dragLeft, 0), 0, 2);
        input.TouchUp(0, 3);
        PlayInput(input);
        Step(30);
        EXPECT_EQ(m_Settled, (std::vector<int>{test.cell}));
        EXPECT_FLOAT_EQ(ContentAlong(), -220.0f * static_cast<float>(test.cell));
    }
}

TEST_F(SnapScrollListTest, AFlickGlidesAndStillEndsExactlyOnACell)
{
    Build(false);
    auto& input = ScriptInput();
    input.Drag(m_Centre + glm::vec2(200, 0), m_Centre - glm::vec2(200, 0), 4);
    PlayInput(input);
    EXPECT_TRUE(m_Settled.empty()) << "still gliding";
    Step(300);
    ASSERT_EQ(m_Settled.size(), 1u);
    // How far the glide carries is left open, hence a lower bound. The resting offset must still
    // match the reported cell exactly.
    EXPECT_GE(m_Settled[0], 2);
    EXPECT_FLOAT_EQ(ContentAlong(), -220.0f * static_cast<float>(m_Settled[0]));
    EXPECT_EQ(m_List->currentCell(), m_Settled[0]);
}

TEST_F(SnapScrollListTest, AVerticalListRunsTopToBottom)
{
    Build(true);
    EXPECT_TRUE(m_List->isVertical());
    const glm::vec4 first = m_List->GetCell(0)->screenRect();
    const glm::vec4 second = m_List->GetCell(1)->screenRect();
    EXPECT_NEAR(first.y + first.w * 0.5f, 960.0f, 0.01f);
    // Screen y grows downwards, so the next cell has the larger y, while the content itself moves
    // by a positive offset to bring it up.
    EXPECT_NEAR(second.y - first.y, 220.0f, 0.01f);
    m_List->ScrollToCell(2, false);
    EXPECT_FLOAT_EQ(ContentAlong(), 440.0f);
    const glm::vec4 third = m_List->GetCell(2)->screenRect();
    EXPECT_NEAR(third.y + third.w * 0.5f, 960.0f, 0.01f);
}

TEST_F(SnapScrollListTest, ACellOutOfRangeIsReportedAndIgnored)
{
    Build(false);
    m_List->ScrollToCell(2, false);
    LogCapture log;
    // Valid indices are 0 to 4, so 5 is the first one past the end. The jump and the eased move
    // are both refused.
    m_List->ScrollToCell(5, false);
    m_List->ScrollToCell(-1, true);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SnapScrollList 'list': there is no cell 5 (it has 5)"));
    // The content stays on cell 2, and neither refused call adds a settled report.
    EXPECT_FLOAT_EQ(ContentAlong(), -440.0f);
    EXPECT_EQ(m_Settled, (std::vector<int>{2}));
}
