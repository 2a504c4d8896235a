/*
 * Checks what an image hands to the renderer: each test builds a small canvas, sets image
 * properties, draws a frame and reads the resulting list of draw commands. Fill, colour, sprite
 * and aspect settings are compared with the fields of a single command. The remaining tests use
 * the number and order of commands, and their clip rectangles, to check drawing order, visibility
 * and masking. Positions in commands count from the top-left of the screen, while anchored
 * positions count upwards.
 */
#include "engine/ui/Image.h"
#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using ui_testing::Placement;

class ImageTest : public ui_testing::UiTest
{
};

// The renderer gets one flag for the direction instead of an origin and a clockwise setting.
// Right, Top and counter-clockwise each set fillFromEnd; Left, Bottom and clockwise leave it
// false.
TEST_F(ImageTest, FillMethodAmountAndOriginReachTheDrawCommand)
{
    struct Case
    {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        UiFillMethod drawnMethod;
        bool fromEnd;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, UiFillMethod::Horizontal, false},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, UiFillMethod::Horizontal, true},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.75f, UiFillMethod::Vertical, false},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.1f, UiFillMethod::Vertical, true},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.6f, UiFillMethod::Radial360, false},
        {FillMethod::Radial360, FillOrigin::Bottom, false, 0.3f, UiFillMethod::Radial360, true},
    };
    Canvas* canvas = MakeCanvas();
    auto* image = Make<Image>(*canvas, "bar", {{400, 40}});
    image->SetType(ImageType::Filled);
    // One image serves all the cases, so each pass sets all four properties and nothing carries
    // over from the case before.
    for (const Case& test : cases)
    {
        image->SetFillMethod(test.method);
        image->SetFillOrigin(test.origin);
        image->SetFillClockwise(test.clockwise);
        image->SetFillAmount(test.amount);
        const auto& commands = DrawFrame();
        // An assert, not an expect, because the lines below index the first command.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].fillMethod, test.drawnMethod);
        EXPECT_FLOAT_EQ(commands[0].fillAmount, test.amount);
        EXPECT_EQ(commands[0].fillFromEnd, test.fromEnd);
        // The fill cuts the picture; the quad keeps the whole rectangle.
        EXPECT_EQ(commands[0].size, glm::vec2(400, 40));
    }
}

// Out-of-range amounts are pulled to the nearest end: 1.5 becomes 1 and -1 becomes 0. The amount
// then stays at 0, which matters only once the type is Filled.
TEST_F(ImageTest, FillAmountIsClampedAndAnEmptyFillDrawsNothing)
{
    Canvas* canvas = MakeCanvas();
    auto* image = Make<Image>(*canvas, "bar");
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(DrawFrame().size(), 1u) << "a simple image ignores the fill";
    EXPECT_EQ(DrawFrame()[0].fillMethod, UiFillMethod::None);
    image->SetType(ImageType::Filled);
    // A filled image with nothing to show yields no command at all, not one with a fill of 0.
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(ImageTest, SpriteColourAndTintAreDrawn)
{
    Canvas* canvas = MakeCanvas();
    auto* image = Make<Image>(*canvas, "icon", {{100, 100}});
    // The pixel list is left empty because only the 64x32 size is needed here. The uv rectangle
    // covers the left half of the texture.
    Sprite sprite{std::make_shared<Texture>(64, 32, std::vector<uint8_t>{}), {0.0f, 0.0f, 0.5f, 1.0f}};
    image->SetSprite(sprite);
    image->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    image->SetTint({0.5f, 0.5f, 0.5f, 0.5f});
    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, sprite.texture);
    EXPECT_EQ(commands[0].uv, sprite.uv);
    // Colour and tint are multiplied channel by channel, alpha included: 0.5 * 0.5 gives 0.25 for
    // green and 1 * 0.5 gives 0.5 for alpha.
    EXPECT_EQ(commands[0].color, glm::vec4(0.5f, 0.25f, 0.125f, 0.5f));

    image->SetNativeSize();
    // The native size is that of the sprite's part of the texture, not of the whole: 64 * 0.5 by
    // 32 * 1.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(32, 32));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot)
{
    Canvas* canvas = MakeCanvas();
    // The placement lists size, anchored position, lower anchor, upper anchor and pivot. Here
    // anchors and pivot are all the top-left corner.
    auto* image = Make<Image>(*canvas, "picture", {{400, 100}, {0, 0}, {0, 1}, {0, 1}, {0, 1}});
    image->SetSprite(Sprite{std::make_shared<Texture>(50, 100, std::vector<uint8_t>{})});
    image->SetPreserveAspect(true);
    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 1u);
    // A 1:2 sprite in a 400x100 rectangle is 50 wide; the left pivot keeps it at the left edge.
    EXPECT_EQ(commands[0].size, glm::vec2(50, 100));
    EXPECT_EQ(commands[0].position, glm::vec2(0, 0));

    image->rectTransform()->SetPivot({0.5f, 0.5f});
    // Moving the pivot to the middle would shift the rectangle, so the position moves by half its
    // size to keep it at 0 to 400 across and 0 to 100 down. The fitted sprite is now centred on x
    // = 200, so its left edge is 200 - 25 = 175.
    image->rectTransform()->SetAnchoredPosition({200, -50});
    const auto& centred = DrawFrame();
    EXPECT_EQ(centred[0].size, glm::vec2(50, 100));
    EXPECT_EQ(centred[0].position, glm::vec2(175, 0));
}

// The canvas with sort order 5 is made first but must be drawn last. Within a canvas the order is
// depth first: a child follows its parent and comes before the parent's next sibling.
TEST_F(ImageTest, DrawOrderFollowsSortOrderThenTheHierarchy)
{
    Canvas* top = MakeCanvas("top", 5);
    Canvas* bottom = MakeCanvas("bottom", -1);
    auto* topImage = Make<Image>(*top, "topImage");
    auto* parent = Make<Image>(*bottom, "parent");
    auto* child = Make<Image>(*parent, "child");
    auto* sibling = Make<Image>(*bottom, "sibling");
    // Each image gets its own colour, which is how its command is recognised below.
    topImage->SetColor({1, 0, 0, 1});
    parent->SetColor({0, 1, 0, 1});
    child->SetColor({0, 0, 1, 1});
    sibling->SetColor({1, 1, 0, 1});

    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].color, parent->color());
    EXPECT_EQ(commands[1].color, child->color());
    EXPECT_EQ(commands[2].color, sibling->color());
    EXPECT_EQ(commands[3].color, topImage->color());
}

TEST_F(ImageTest, HiddenCanvasesObjectsAndGraphicsAreNotDrawn)
{
    Canvas* canvas = MakeCanvas();
    auto* shown = Make<Image>(*canvas, "shown");
    auto* disabled = Make<Image>(*canvas, "disabled");
    auto* inactive = Make<Image>(*canvas, "inactive");
    auto* underInactive = Make<Image>(*inactive, "underInactive");
    shown->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    disabled->SetEnabled(false);
    // Deactivating the object also hides the image below it, whereas SetEnabled above switches off
    // just one component. Of the four images only the first is left.
    inactive->gameObject().SetActive(false);
    (void)underInactive;
    EXPECT_EQ(DrawFrame().size(), 1u);
    EXPECT_EQ(DrawFrame()[0].color, shown->color());

    canvas->SetEnabled(false);
    EXPECT_TRUE(DrawFrame().empty());
    // Enabled again first, so that the next empty frame can only come from the inactive object.
    canvas->SetEnabled(true);
    canvas->gameObject().SetActive(false);
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(ImageTest, AMaskClipsEverythingBelowIt)
{
    Canvas* canvas = MakeCanvas();
    // Lies at (20, 30) on screen, 200 by 100. The inner mask shares its top-left corner and is 100
    // by 50, so it lies wholly inside.
    RectTransform* viewport = MakeRect(*canvas, "viewport", {{200, 100}, {20, -30}, {0, 1}, {0, 1}, {0, 1}});
    viewport->gameObject().AddComponent<RectMask>();
    RectTransform* inner = MakeRect(*viewport, "inner", {{100, 50}, {0, 0}, {0, 1}, {0, 1}, {0, 1}});
    inner->gameObject().AddComponent<RectMask>();
    // Larger than both masks, so the clip rectangle can't be mistaken for the image's own.
    auto* item = Make<Image>(*inner, "item", {{500, 500}});
    auto* outside = Make<Image>(*canvas, "outside");
    (void)item;
    (void)outside;

    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 2u);
    // The clip is x, y, width and height in screen coordinates. The overlap of the two masks is
    // the inner one's rectangle.
    EXPECT_EQ(commands[0].clip, glm::vec4(20, 30, 100, 50));
    // An image without a mask still carries a clip, one so wide that it cuts nothing.
    EXPECT_GE(commands[1].clip.z, 1e8f) << "no mask above it";
}
