/*
 * Checks that a text component draws its string into a texture only when something calls for it,
 * and that colour, wrapping, fitting and alignment come out right. MakeText puts a label on a
 * canvas of its own, and Step or DrawFrame runs the frame that rasterizes it, so textures, raster
 * counts and resolved sizes are read after a frame. StrongestPixel looks into the picture itself,
 * while other tests read position, size and tint from the frame's draw commands.
 */
#include "engine/ui/Text.h"
#include "UiTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

using namespace engine;
using ui_testing::Placement;

namespace
{
// The colour of the most opaque pixel of a texture column range.
glm::ivec4 StrongestPixel(const Texture& texture, int fromColumn, int toColumn)
{
    // Starts fully transparent and is replaced only by a strictly higher alpha. A range without
    // ink therefore answers all zeros, and of equal pixels the first one, row by row, wins.
    glm::ivec4 best(0);
    for (int y = 0; y < texture.height(); ++y)
    {
        for (int x = fromColumn; x < toColumn; ++x)
        {
            // Four bytes per pixel, with alpha last. The end column is exclusive.
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)) * 4;
            if (texture.pixels()[at + 3] > best.a)
            {
                best = {texture.pixels()[at], texture.pixels()[at + 1], texture.pixels()[at + 2],
                        texture.pixels()[at + 3]};
            }
        }
    }
    return best;
}
} // namespace

class TextTest : public ui_testing::UiTest
{
protected:
    Text* MakeText(const std::string& text, const Placement& placement = {{600, 200}})
    {
        auto* label = Make<Text>(*MakeCanvas(), "label", placement);
        label->SetText(text);
        return label;
    }
};

TEST_F(TextTest, RasterizesOnceWhileNothingChanges)
{
    Text* label = MakeText("PLAY");
    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_NE(commands[0].texture, nullptr);
    const std::shared_ptr<Texture> first = label->texture();
    const uint64_t revision = first->revision();
    EXPECT_EQ(label->rasterCount(), 1);

    Step(5);
    // Setting the string it already has must not count as a change.
    label->SetText("PLAY");
    Step();
    EXPECT_EQ(label->rasterCount(), 1);
    EXPECT_EQ(label->texture(), first);
    // The revision is compared as well as the pointer, since a redraw into the same texture would
    // leave the pointer unchanged.
    EXPECT_EQ(first->revision(), revision);

    // Recolouring untagged text only changes the command's colour.
    label->SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(DrawFrame()[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(label->rasterCount(), 1);

    label->SetText("PLAY AGAIN");
    // Each change gets a frame of its own, so that each one adds exactly one to the count.
    Step();
    EXPECT_EQ(label->rasterCount(), 2);
    label->SetFontSize(60);
    Step();
    EXPECT_EQ(label->rasterCount(), 3);
}

TEST_F(TextTest, ACopyOfADrawnTextDrawsIntoAPictureOfItsOwn)
{
    Text* original = MakeText("7");
    Step();
    // A copy of the bytes, not a reference, so that a later draw into the original's texture would
    // show up as a difference.
    const std::vector<uint8_t> shown = original->texture()->pixels();
    Text* copy = Instantiate(*original, original->transform().parent());
    Step();
    ASSERT_NE(copy->texture(), nullptr);
    EXPECT_NE(copy->texture(), original->texture());
    EXPECT_EQ(copy->texture()->pixels(), shown) << "the copy starts showing what the original shows";

    // The copy changes to a text of the same size, drawn in place: the original still shows its own.
    copy->SetText("1");
    Step();
    EXPECT_EQ(original->texture()->pixels(), shown);
    EXPECT_NE(copy->texture()->pixels(), shown);
}

TEST_F(TextTest, ColourTagsAreDrawnInTheirColour)
{
    Text* label = MakeText("<color=#FF0000>RR</color>GG");
    label->SetColor({0, 1, 0, 0.8f});
    const auto& commands = DrawFrame();
    ASSERT_EQ(commands.size(), 1u);
    // The picture carries the colours; the command keeps only the alpha.
    EXPECT_EQ(commands[0].color, glm::vec4(1, 1, 1, 0.8f));
    const Texture& texture = *label->texture();
    // Only the outer quarters are sampled, which keeps clear of the middle, where the two colours
    // meet.
    const glm::ivec4 left = StrongestPixel(texture, 0, texture.width() / 4);
    const glm::ivec4 right = StrongestPixel(texture, texture.width() * 3 / 4, texture.width());
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 60);
    // The untagged letters take the label's own colour, green.
    EXPECT_LT(right.r, 60);
    EXPECT_GT(right.g, 200);

    // Tagged text is recoloured by drawing it again.
    label->SetColor({0, 0, 1, 1});
    Step();
    EXPECT_EQ(label->rasterCount(), 2);
    EXPECT_GT(StrongestPixel(*label->texture(), texture.width() * 3 / 4, texture.width()).b, 200);
}

TEST_F(TextTest, ABadTagIsShownLiterally)
{
    Text* tagged = MakeText("<color=#ZZZZZZ>x");
    Step();
    Text* literal = MakeText("<color=#ZZZZZZ>x");
    literal->SetRichText(false);
    Text* bare = MakeText("x");
    Step();
    ASSERT_NE(tagged->texture(), nullptr);
    // With rich text off the whole string is drawn as it stands, so equal widths mean the bad tag
    // was kept as text.
    EXPECT_EQ(tagged->texture()->width(), literal->texture()->width());
    // Rules out that both lost the tag: the string has 16 characters against the single one of the
    // bare label.
    EXPECT_GT(tagged->texture()->width(), bare->texture()->width() * 5);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndDrawsNothing)
{
    LogCapture log;
    Text* label = MakeText("hello");
    // The path is set before the first frame, so the default font never gets to draw this text.
    label->SetFontPath("/nonexistent/fonts/Missing.ttf");
    EXPECT_TRUE(DrawFrame().empty());
    Step(3);
    // Four frames have run by now, one in DrawFrame and three more, yet the error is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't open the font '/nonexistent/fonts/Missing.ttf'"));
    EXPECT_EQ(label->texture(), nullptr);
}

TEST_F(TextTest, TheFontCoversTheGameLanguages)
{
    const char* texts[] = {"ÉTÉ À LA MER ÇA ŒUVRE Ñ ß ü", "Привет, мир", "Γειά σου κόσμε", "SPIELEN ÄÖÜ",
                           "JOGAR ÃÕ"};
    const FontFace* font = FontLibrary::Get(FontStack::DefaultPath(), 40);
    ASSERT_NE(font, nullptr);
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        // The glyphs are looked up first, then the text is really drawn and must leave nearly
        // opaque ink.
        EXPECT_TRUE(FontLibrary::ProvidesAll(*font, text));
        Text* label = MakeText(text, {{1000, 200}});
        Step();
        ASSERT_NE(label->texture(), nullptr);
        EXPECT_GT(StrongestPixel(*label->texture(), 0, label->texture()->width()).a, 200);
    }
    // One three-byte character the font lacks shows that ProvidesAll can also answer no. Without
    // it, a check that accepts everything would pass.
    EXPECT_FALSE(FontLibrary::ProvidesAll(*font, "\xE4\xBD\xA0")) << "no CJK in this font";
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle)
{
    // The rectangle covers x 340..740 and y 860..1060 from the top-left.
    Text* label = MakeText("Hi", {{400, 200}});
    label->SetAlignment(TextAnchor::UpperLeft);
    // Taken by value, because DrawFrame answers a reference to the draw list's commands and more
    // frames follow.
    const UiDrawCommand upperLeft = DrawFrame()[0];
    EXPECT_NEAR(upperLeft.position.x, 340.0f, 0.5f);
    EXPECT_NEAR(upperLeft.position.y, 860.0f, 0.5f);

    label->SetAlignment(TextAnchor::LowerRight);
    const UiDrawCommand lowerRight = DrawFrame()[0];
    EXPECT_NEAR(lowerRight.position.x + lowerRight.size.x, 740.0f, 0.5f);
    EXPECT_NEAR(lowerRight.position.y + lowerRight.size.y, 1060.0f, 0.5f);

    label->SetAlignment(TextAnchor::MiddleCenter);
    const UiDrawCommand centred = DrawFrame()[0];
    EXPECT_NEAR(centred.position.x + centred.size.x * 0.5f, 540.0f, 1.0f);
    EXPECT_NEAR(centred.position.y + centred.size.y * 0.5f, 960.0f, 1.0f);
    // Alignment moves the picture without changing its size.
    EXPECT_EQ(centred.size, upperLeft.size);
}

TEST_F(TextTest, WrapsAtTheRectangleWidth)
{
    const char* body = "We gather data from your device and share it with our partners.";
    Text* wrapped = MakeText(body, {{400, 600}});
    Text* single = MakeText(body, {{400, 600}});
    // Both labels have the same text and rectangle, so wrapping is the only difference between
    // them.
    single->SetWrap(false);
    Step();
    ASSERT_NE(wrapped->texture(), nullptr);
    EXPECT_LE(wrapped->texture()->width(), 400);
    EXPECT_GT(single->texture()->width(), 400);
    // The unwrapped text is a single line, so this asks for at least about three lines.
    EXPECT_GE(wrapped->texture()->height(), 3 * single->texture()->height());
}

TEST_F(TextTest, BestFitShrinksLongTextsOnly)
{
    Text* longText = MakeText("DO YOU REALLY WANT TO QUIT THE GAME NOW?", {{300, 100}});
    longText->SetBestFit(true, 10, 80);
    Text* shortText = MakeText("OK", {{300, 100}});
    shortText->SetBestFit(true, 10, 80);
    Step();
    // The long text must shrink but stay within the range of 10 to 80, and its picture must fit
    // the box both ways.
    EXPECT_LT(longText->resolvedFontSize(), 80);
    EXPECT_GE(longText->resolvedFontSize(), 10);
    EXPECT_LE(longText->texture()->height(), 100);
    EXPECT_LE(longText->texture()->width(), 300);
    // A text that already fits gets the top of the range.
    EXPECT_EQ(shortText->resolvedFontSize(), 80);
}

TEST_F(TextTest, AWordWiderThanItsBoxShrinksTheTextRatherThanBreakingIt)
{
    Text* fixed = MakeText("MISSIONEN", {{300, 170}});
    // This label has no best fit, so its size of 80 has to give way to the width of the word
    // alone.
    fixed->SetFontSize(80);
    Text* bestFit = MakeText("MISSIONEN", {{300, 170}});
    bestFit->SetBestFit(true, 10, 80);
    Text* roomy = MakeText("MISSIONEN", {{1000, 170}});
    roomy->SetFontSize(80);
    Step();
    for (const Text* label : {fixed, bestFit})
    {
        SCOPED_TRACE(label->bestFit() ? "best fit" : "fixed size");
        EXPECT_FALSE(label->brokeWord());
        EXPECT_LT(label->resolvedFontSize(), 80);
        EXPECT_GT(label->resolvedFontSize(), 10);
        ASSERT_NE(label->texture(), nullptr);
        EXPECT_LE(label->texture()->width(), 300);
        // One line: the word was not split in two.
        EXPECT_LT(label->texture()->height(), 2 * label->resolvedFontSize());
    }
    // The control: in a wide box the same word keeps size 80 and is wider than 300, so the narrow
    // boxes could not hold it at that size.
    EXPECT_EQ(roomy->resolvedFontSize(), 80);
    EXPECT_GT(roomy->texture()->width(), 300);
}

TEST_F(TextTest, RasterizesAtTheWindowsPixelScale)
{
    Text* big = MakeText("SCORE");
    Step();
    const int fullHeight = big->texture()->height();
    // Half of 1080x1920 in both directions, which forces a second raster at about half the height,
    // give or take rounding.
    Screen::SetSize(540, 960);
    Step();
    EXPECT_EQ(big->rasterCount(), 2);
    EXPECT_NEAR(big->texture()->height(), fullHeight / 2, 2);
    // The command is as tall as the picture, so the text is drawn pixel for pixel and not
    // stretched.
    EXPECT_NEAR(DrawFrame()[0].size.y, static_cast<float>(big->texture()->height()), 0.5f);
}

TEST_F(TextTest, TheCaretSitsAfterTheLastCharacter)
{
    Text* label = MakeText("abc", {{600, 200}});
    label->SetCaretVisible(true);
    // A copy of the list, since the references below must outlast the frame drawn for the empty
    // text.
    const auto commands = DrawFrame();
    ASSERT_EQ(commands.size(), 2u);
    const UiDrawCommand& text = commands[0];
    const UiDrawCommand& caret = commands[1];
    // The caret comes after the text and carries no texture.
    EXPECT_EQ(caret.texture, nullptr);
    EXPECT_NEAR(caret.position.x, text.position.x + text.size.x, 1.0f);
    EXPECT_LT(caret.size.x, 6.0f);
    EXPECT_GT(caret.size.y, 20.0f);

    label->SetText("");
    const auto empty = DrawFrame();
    ASSERT_EQ(empty.size(), 1u) << "an empty text still shows its caret";
    // With no text the caret goes to the left edge of the rectangle: 540 - 600 / 2 = 240.
    EXPECT_NEAR(empty[0].position.x, 240.0f, 1.0f);
}
