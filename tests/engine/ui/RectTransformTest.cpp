/*
 * Checks how anchors, pivot, offsets and canvas scale become a rectangle on screen. Tests place
 * rectangles in canvas units, let a frame run or draw one, and compare the screen rectangle or the
 * draw command with values worked out by hand. Two coordinate systems meet here: anchored
 * positions have y pointing up, while screen rectangles count y down from the top-left. The canvas
 * scale links canvas units to pixels. Further tests cover the link with the plain transform, point
 * lookup and refused settings.
 */
#include "engine/ui/RectTransform.h"
#include "UiTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using ui_testing::Placement;

namespace
{
// The same expected rectangle serves both window sizes, since it is multiplied by the window's
// pixels per unit.
struct AnchorCase
{
    const char* name;
    Placement placement;
    glm::vec4 screenRect; // at 1080x1920, from the top-left
};

// For the bottom-right case the pivot corner sits 10 units in from both edges: the left is 1080 -
// 10 - 200 = 870 and the top is 1920 - 10 - 100 = 1810. With stretched anchors the size is added
// to the parent's, so -100 gives a width of 980 and a margin of 50 on each side. In the last case
// the rectangle's bottom-right corner sits on the screen's centre, which gives 540 - 200 = 340 and
// 960 - 100 = 860.
const AnchorCase k_AnchorCases[] = {
    {"centred", {{200, 100}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {440, 910, 200, 100}},
    {"top-left corner", {{200, 100}, {20, -30}, {0, 1}, {0, 1}, {0, 1}}, {20, 30, 200, 100}},
    {"bottom-right corner", {{200, 100}, {-10, 10}, {1, 0}, {1, 0}, {1, 0}}, {870, 1810, 200, 100}},
    {"stretched with margins", {{-100, -200}, {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}}, {50, 100, 980, 1720}},
    {"bottom strip", {{0, 150}, {0, 0}, {0, 0}, {1, 0}, {0.5f, 0}}, {0, 1770, 1080, 150}},
    {"pivot off the anchor", {{200, 100}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}}, {340, 860, 200, 100}},
};

// Compares within a hundredth of a unit, because scaling and anchoring leave small rounding
// errors. The four values are x, y, width and height.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
    EXPECT_NEAR(actual.w, expected.w, 0.01f);
}
} // namespace

class RectTransformTest : public ui_testing::UiTest
{
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectangleAtEitherWindowSize)
{
    struct Window
    {
        glm::ivec2 size;
        float pixelsPerUnit;
    };
    // The second window has half the width and half the height of the reference, so one canvas
    // unit is half a pixel there.
    const Window windows[] = {{{1080, 1920}, 1.0f}, {{540, 960}, 0.5f}};
    Canvas* canvas = MakeCanvas();
    for (const Window& window : windows)
    {
        // The canvas already exists, so it must pick up the new size by itself.
        Screen::SetSize(window.size.x, window.size.y);
        for (const AnchorCase& test : k_AnchorCases)
        {
            SCOPED_TRACE(std::string(test.name) + " at " + std::to_string(window.size.x));
            auto* image = Make<Image>(*canvas, test.name, test.placement);
            const auto& commands = DrawFrame();
            ASSERT_EQ(commands.size(), 1u);
            const glm::vec4 expected = test.screenRect * window.pixelsPerUnit;
            ExpectRect(image->rectTransform()->screenRect(), expected);
            ExpectRect(glm::vec4(commands[0].position, commands[0].size), expected);
            // Canvas units stay those of the reference resolution.
            EXPECT_NEAR(image->rectTransform()->rect().width(), test.screenRect.z, 0.01f);
            EXPECT_NEAR(image->rectTransform()->rect().height(), test.screenRect.w, 0.01f);
            // Removed at once, so that the next case again finds exactly one command.
            DestroyImmediate(&image->gameObject());
        }
    }
}

// The blend picks the scale, but never one that lets the reference rectangle overflow the window.
TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrABlendAndKeepsTheReferenceInside)
{
    struct Case
    {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    // In each case the result is the smaller of the width and height ratios. For 1080x2400 with
    // match 1 the height alone would give 2400 / 1920 = 1.25, but 1080 units would then need 1350
    // pixels, so the scale is held at 1. For 960x540 the ratios are about 0.889 and 0.28125, and
    // the second wins.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},   {{540, 960}, 0.5f, 0.5f},   {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.0f},   {{1080, 960}, 1.0f, 0.5f},  {{1080, 960}, 0.0f, 0.5f},
        {{960, 540}, 0.5f, 0.28125f}, {{2160, 1920}, 0.0f, 1.0f}, {{2160, 3840}, 0.5f, 2.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& test : cases)
    {
        Screen::SetSize(test.screen.x, test.screen.y);
        canvas->SetMatchWidthOrHeight(test.match);
        EXPECT_NEAR(canvas->scaleFactor(), test.scale, 1e-5f);
        // The canvas covers the whole window even when the shapes differ. At 1080x2400 and scale 1
        // it is 2400 units high, more than the reference height.
        EXPECT_NEAR(canvas->size().x * test.scale, static_cast<float>(test.screen.x), 0.01f);
        EXPECT_NEAR(canvas->size().y * test.scale, static_cast<float>(test.screen.y), 0.01f);
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParent)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(*canvas, "panel", {{200, 100}, {20, -30}, {0, 1}, {0, 1}, {0, 1}});
    RectTransform* inner = MakeRect(*panel, "inner");
    inner->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // Offsets are the distances from the lower-left and upper-right anchors, so a margin at the
    // top or right is negative.
    inner->SetOffsetMin({10, 10});
    inner->SetOffsetMax({-10, -20});
    RectTransform* badge = MakeRect(*inner, "badge", {{20, 20}, {0, 0}, {1, 1}, {1, 1}, {1, 1}});

    // Runs a frame so that the screen rectangles are up to date before they are read.
    Step();
    // The panel starts at (20, 30). Its child begins 10 in from the left and 20 down from the top,
    // and is 200 - 20 = 180 by 100 - 30 = 70.
    ExpectRect(inner->screenRect(), {30, 50, 180, 70});
    // Anchor and pivot are both the top-right corner, so the badge ends at the child's right edge:
    // 30 + 180 - 20 = 190.
    ExpectRect(badge->screenRect(), {190, 50, 20, 20});
    EXPECT_EQ(inner->offsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(inner->offsetMax(), glm::vec2(-10, -20));
    // The size relative to the anchors is the upper offset minus the lower one: -10 - 10 = -20 and
    // -20 - 10 = -30.
    EXPECT_EQ(inner->sizeDelta(), glm::vec2(-20, -30));

    // Growing the panel moves the anchored badge with the panel's corner.
    panel->SetSizeDelta({400, 100});
    Step();
    ExpectRect(inner->screenRect(), {30, 50, 380, 70});
    ExpectRect(badge->screenRect(), {390, 50, 20, 20});
}

// Local position and anchored position are two views of one place, and setting either must change
// the other without a frame in between.
TEST_F(RectTransformTest, TheTransformCarriesTheAnchoredPosition)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeRect(*canvas, "panel", {{400, 400}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}});
    RectTransform* item = MakeRect(*panel, "item", {{50, 50}, {30, 40}, {1, 1}, {1, 1}, {0.5f, 0.5f}});

    // The panel's pivot is its bottom-left corner, so its top-right anchor is at (400, 400) locally.
    EXPECT_EQ(glm::vec2(item->transform().localPosition()), glm::vec2(430, 440));

    item->transform().SetLocalPosition({100, 100, 0});
    // The anchor stays at (400, 400), so the distance from it is 100 - 400 = -300 on both axes.
    EXPECT_EQ(item->anchoredPosition(), glm::vec2(-300, -300));

    item->SetAnchoredPosition({0, 0});
    EXPECT_EQ(glm::vec2(item->transform().localPosition()), glm::vec2(400, 400));
}

TEST_F(RectTransformTest, ScaleAndZRotationReachTheDrawCommand)
{
    Canvas* canvas = MakeCanvas();
    auto* image = Make<Image>(*canvas, "image", {{200, 100}});
    // The rotation is 90 degrees about the z axis, the one that points out of the screen.
    image->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    image->transform().SetLocalScale({2, 2, 1});

    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 1u);
    // Counter-clockwise in the UI's y-up space is a negative clockwise angle on screen.
    EXPECT_NEAR(commands[0].rotationDegrees, -90.0f, 1e-3f);
    // Position and size include the scale but not the rotation, which the command carries
    // separately. The doubled 400x200 rectangle is still centred: (1080 - 400) / 2 = 340 and (1920
    // - 200) / 2 = 860.
    ExpectRect(glm::vec4(commands[0].position, commands[0].size), {340, 860, 400, 200});
    EXPECT_NEAR(commands[0].pivot.x, 0.5f, 1e-5f);
    EXPECT_NEAR(commands[0].pivot.y, 0.5f, 1e-5f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle)
{
    Canvas* canvas = MakeCanvas();
    // Covers 20 to 220 across and 30 to 130 down. The points below lie one unit inside or outside
    // the far edges.
    RectTransform* rect = MakeRect(*canvas, "panel", {{200, 100}, {20, -30}, {0, 1}, {0, 1}, {0, 1}});
    EXPECT_TRUE(rect->ContainsScreenPoint(FromTop(25, 35)));
    EXPECT_TRUE(rect->ContainsScreenPoint(FromTop(219, 129)));
    EXPECT_FALSE(rect->ContainsScreenPoint(FromTop(221, 35)));
    EXPECT_FALSE(rect->ContainsScreenPoint(FromTop(25, 131)));
    // Local points are measured from the pivot, here the top-left corner, so that corner maps to
    // zero.
    const glm::vec2 local = rect->ScreenToLocalPoint(FromTop(20, 30));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, ABadReferenceResolutionIsRefused)
{
    Canvas* canvas = MakeCanvas("Menu");
    LogCapture log;
    // One bad side is enough to refuse the whole value, and zero counts as bad. After both calls
    // the default is still in place.
    canvas->SetReferenceResolution({0, 1920});
    canvas->SetReferenceResolution({1080, -5});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas 'Menu': the reference resolution must be positive"));
    EXPECT_EQ(canvas->referenceResolution(), Canvas::k_DefaultReferenceResolution);
    canvas->SetMatchWidthOrHeight(3.0f);
    // The blend, unlike the resolution, is clamped to its range instead of being refused.
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 1.0f);
}
