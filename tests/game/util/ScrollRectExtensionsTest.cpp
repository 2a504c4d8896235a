/*
 * Checks the arithmetic that tells where to put a scroll view's content so that a given row
 * becomes visible. The fixture builds canvas, view, viewport, content and rows with plain numbers,
 * so that each expected position can be worked out by hand. The tests compare the returned
 * position, apply it to the content and look at screen rectangles, and change the layout just
 * before asking.
 */
#include "game/util/ScrollRectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::RectTransform;

namespace
{

constexpr int k_Rows = 30;
constexpr float k_RowHeight = 100.0f;

// A 600x500 scroll view holding a viewport of its size pinned to its top-left corner and, in the viewport, a
// column of 30 rows hanging from the top: the viewport sits at (-300, 250) from the view's centre and row i
// at (0, -100 i) from the content's top.
class ScrollRectExtensionsTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        RectTransform* root = RectTransform::Create("Canvas");
        root->gameObject().AddComponent<engine::Canvas>();
        RectTransform* view = RectTransform::Create("Leaderboard", &root->transform());
        view->SetSizeDelta(glm::vec2(600, 500));
        view->SetAnchoredPosition(glm::vec2(0, 200));
        m_Scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        m_View = view;
        m_Viewport = RectTransform::Create("Viewport", &view->transform());
        m_Viewport->SetAnchors(glm::vec2(0, 1), glm::vec2(0, 1));
        m_Viewport->SetPivot(glm::vec2(0, 1));
        m_Viewport->SetSizeDelta(glm::vec2(600, 500));
        m_Content = RectTransform::Create("Content", &m_Viewport->transform());
        // Anchors spanning the parent's width with a size delta of 0 in x make the content, and
        // the rows below, exactly as wide as their parent. The pivot at the top edge makes y = 0
        // the top, with rows going down into negative y.
        m_Content->SetAnchors(glm::vec2(0, 1), glm::vec2(1, 1));
        m_Content->SetPivot(glm::vec2(0.5f, 1));
        m_Content->SetSizeDelta(glm::vec2(0, k_Rows * k_RowHeight));
        for (int i = 0; i < k_Rows; ++i)
        {
            RectTransform* row = RectTransform::Create("Row" + std::to_string(i), &m_Content->transform());
            row->SetAnchors(glm::vec2(0, 1), glm::vec2(1, 1));
            row->SetPivot(glm::vec2(0.5f, 1));
            row->SetSizeDelta(glm::vec2(0, k_RowHeight));
            row->SetAnchoredPosition(glm::vec2(0, -k_RowHeight * static_cast<float>(i)));
            m_Rows.push_back(row);
        }
        m_Scroll->SetContent(m_Content);
        m_Scroll->SetViewport(m_Viewport);
        m_Scroll->SetHorizontal(false);
        // Row 0 snaps to y = -250, which leaves a gap above the content; unrestricted movement
        // allows such a position.
        m_Scroll->SetMovementType(engine::MovementType::Unrestricted);
        Step();
    }

    // Compares the vertical extents only, y being the lower edge and w the height, with half a
    // pixel of slack for rounding. The canvases are updated first because the caller has just
    // moved the content.
    bool RowIsInView(int index) const
    {
        engine::Canvas::ForceUpdateCanvases();
        const glm::vec4 view = m_Viewport->screenRect();
        const glm::vec4 row = m_Rows[static_cast<size_t>(index)]->screenRect();
        return row.y >= view.y - 0.5f && row.y + row.w <= view.y + view.w + 0.5f;
    }

    engine::ScrollRect* m_Scroll = nullptr;
    RectTransform* m_View = nullptr;
    RectTransform* m_Viewport = nullptr;
    RectTransform* m_Content = nullptr;
    std::vector<RectTransform*> m_Rows;
};

TEST_F(ScrollRectExtensionsTest, TheSnapPositionIsMinusViewportPlusChildLocalPositions)
{
    const glm::vec2 snap =
        ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*m_Scroll, *m_Rows[20]);
    // The x of 300 is half the viewport's width, where the centred content already sits, so the
    // snap moves it only vertically. Row 20 then has its top at 1750 - 2000 = -250, halfway down
    // the 500 high viewport.
    EXPECT_EQ(snap, glm::vec2(300, 1750)) << "-((-300, 250) + (0, -2000))";
}

TEST_F(ScrollRectExtensionsTest, SettingTheContentThereBringsARowFarDownIntoView)
{
    for (const int index : {0, 7, 20, k_Rows - 1})
    {
        const glm::vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(
            *m_Scroll, *m_Rows[static_cast<size_t>(index)]);
        m_Content->transform().SetLocalPosition(glm::vec3(snap, 0.0f));
        EXPECT_TRUE(RowIsInView(index)) << "row " << index;
    }
    // The loop ended on row 29, with the content at y = 2650, so row 0 lies far above the
    // viewport.
    EXPECT_FALSE(RowIsInView(0)) << "the last row's place is far from the first row";
}

TEST_F(ScrollRectExtensionsTest, TheLayoutIsBroughtUpToDateFirst)
{
    // The view grew this frame, before the UI laid itself out: the viewport's corner is already where it
    // now sits, at (-400, 450) from the view's centre.
    m_View->SetSizeDelta(glm::vec2(800, 900));
    const glm::vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*m_Scroll, *m_Rows[5]);
    // -((-400, 450) + (0, -500)) = (400, 50). A layout left from before the resize would give
    // (300, 250) instead.
    EXPECT_EQ(snap, glm::vec2(400, 50));
}

} // namespace
