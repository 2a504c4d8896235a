/*
 * Checks that a popup's content keeps to the part of the screen that is free of notches, rounded
 * corners and gesture bars. The tests set the safe area on Screen, in pixels or as insets, and
 * read the anchors of the popup's "Safe" object, which express the same area as fractions of the
 * screen. Where the safe area matters to a popup, it is set before PopupContainer opens it.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/input/Screen.h"
#include "game/ui/ScreenContainer.h"

namespace
{

class ScreenContainerTest : public ScreenFixture
{
protected:
    // Goes on with null when a step fails, so a missing object is reported by the expectations and
    // the caller's assert and does not crash the test.
    engine::RectTransform* PopupContainer()
    {
        CustomizablePopup* popup = OpenPopup();
        EXPECT_NE(popup, nullptr);
        engine::GameObject* safe = popup != nullptr ? popup->gameObject().Find("Safe") : nullptr;
        EXPECT_NE(safe, nullptr);
        EXPECT_NE(safe != nullptr ? safe->GetComponent<ScreenContainer>() : nullptr, nullptr);
        return safe != nullptr ? safe->GetComponent<engine::RectTransform>() : nullptr;
    }
};

TEST_F(ScreenContainerTest, WithoutANotchThePopupCoversTheWholeScreen)
{
    engine::RectTransform* safe = PopupContainer();
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(safe->anchorMax(), glm::vec2(1.0f));
}

TEST_F(ScreenContainerTest, TheAnchorsLeaveOutTheUnsafeMarginOfEverySide)
{
    // 1080 x 1920: 54 px rounded corner on the left, 40 on the right, a 96 px notch, a 60 px gesture bar.
    engine::Screen::SetSafeArea({54.0f, 60.0f, 1080.0f - 54.0f - 40.0f, 1920.0f - 60.0f - 96.0f});
    engine::RectTransform* safe = PopupContainer();
    ASSERT_NE(safe, nullptr);
    // Pixels become fractions of the screen: left 54 / 1080 = 0.05, bottom 60 / 1920 = 0.03125,
    // right 1 - 40 / 1080, about 0.963, top 1 - 96 / 1920 = 0.95.
    EXPECT_NEAR(safe->anchorMin().x, 54.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(safe->anchorMin().y, 60.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(safe->anchorMax().x, 1.0f - 40.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(safe->anchorMax().y, 1.0f - 96.0f / 1920.0f, 1e-6f);
    // The panels inside stay below the notch.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = safe->GetWorldCorners();
    // Corner 1 is the upper left one; its height must be 1920 - 96 = 1824.
    EXPECT_NEAR(corners[1].y, 1920.0f - 96.0f, 0.5f);
}

TEST_F(ScreenContainerTest, InsetsHoldAcrossANewWindowSizeAndTheContainerFollows)
{
    // The order is left, right, top, bottom, each a fraction of the screen, so the insets keep
    // their meaning when the size changes.
    engine::Screen::SetSafeAreaInsets({0.02f, 0.02f, 0.05f, 0.03f});
    engine::RectTransform* safe = PopupContainer();
    ASSERT_NE(safe, nullptr);
    engine::Screen::SetSize(540, 960);
    const engine::ScreenRect area = engine::Screen::safeArea();
    // At 540 x 960 this gives x 10.8, y 28.8, width 540 * (1 - 0.04) = 518.4 and height 960 * (1 -
    // 0.08) = 883.2.
    EXPECT_NEAR(area.x, 540.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(area.y, 960.0f * 0.03f, 1e-3f);
    EXPECT_NEAR(area.width, 540.0f * 0.96f, 1e-3f);
    EXPECT_NEAR(area.height, 960.0f * 0.92f, 1e-3f);
    // The container notices the new area in its own update, so a frame has to pass before its
    // anchors are read.
    Step();
    EXPECT_NEAR(safe->anchorMin().x, 0.02f, 1e-5f);
    EXPECT_NEAR(safe->anchorMin().y, 0.03f, 1e-5f);
    EXPECT_NEAR(safe->anchorMax().x, 0.98f, 1e-5f);
    EXPECT_NEAR(safe->anchorMax().y, 0.95f, 1e-5f);
}

TEST_F(ScreenContainerTest, InsetsThatLeaveNoScreenAreRefused)
{
    engine::LogCapture log;
    // Left and right add up to 1.1, more than the whole width; the next call has a negative top.
    // Each is refused with one error and the full screen stays the safe area.
    engine::Screen::SetSafeAreaInsets({0.6f, 0.5f, 0.0f, 0.0f});
    engine::Screen::SetSafeAreaInsets({0.0f, 0.0f, -0.1f, 0.0f});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(engine::Screen::safeArea().width, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(engine::Screen::safeArea().y, 0.0f);
}

} // namespace
