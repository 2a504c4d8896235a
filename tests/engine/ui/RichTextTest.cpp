/*
 * Checks how text with colour tags is split into spans, each with its text, a flag for an explicit
 * colour and the colour itself. Well-formed tags vanish from the text and colour what they
 * enclose. Anything else stays as written in one plain span, as does all text when rich text is
 * turned off.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// The colour #FFA323 as fractions: A3 is 163 and 23 is 35, each divided by 255.
const glm::vec4 k_Orange{1.0f, 163.0f / 255.0f, 35.0f / 255.0f, 1.0f};

TextSpan Plain(const char* text)
{
    // White is what an uncoloured span holds, and the flag tells it from text that was made white
    // by a tag.
    return TextSpan{text, false, glm::vec4(1.0f)};
}
TextSpan Colored(const char* text, glm::vec4 color)
{
    return TextSpan{text, true, color};
}
} // namespace

TEST(RichText, ParsesColourTagsIntoSpans)
{
    struct Case
    {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // Colours nest: after the inner closing tag, "d" is red again. Eight digits add an alpha, so
    // 80 gives 128 / 255. A tag left open colours everything to the end, and empty text gives no
    // spans instead of one empty span.
    const Case cases[] = {
        {"Learn more in our <color=#FFA323>Privacy Policy</color>.",
         {Plain("Learn more in our "), Colored("Privacy Policy", k_Orange), Plain(".")}},
        {"<color=#ffa323>lower case</color>", {Colored("lower case", k_Orange)}},
        {"<color=#FF000080>half red</color>", {Colored("half red", {1, 0, 0, 128.0f / 255.0f})}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {Plain("a"), Colored("b", {1, 0, 0, 1}), Colored("c", {0, 1, 0, 1}), Colored("d", {1, 0, 0, 1}),
          Plain("e")}},
        {"open <color=#0000FF>to the end", {Plain("open "), Colored("to the end", {0, 0, 1, 1})}},
        {"no tags at all", {Plain("no tags at all")}},
        {"", {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(RichText::Parse(test.text), test.spans);
    }
}

TEST(RichText, BadTagsStayInTheTextAsWritten)
{
    // When an opening tag is refused, its closing tag has nothing to close and stays in the text
    // too. Other tags and a lone < are ordinary characters.
    const char* cases[] = {
        "<color=#FFA32>five digits</color>", "<color=#GGGGGG>not hex</color>", "<color=red>named</color>",
        "<color=#FFA323 unclosed",           "a stray </color> close",         "1 < 2 and <b>bold</b>",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        const std::vector<TextSpan> spans = RichText::Parse(text);
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0], Plain(text));
        EXPECT_FALSE(RichText::HasColor(spans));
    }
}

TEST(RichText, TagsAreTextWhenRichTextIsOff)
{
    const char* text = "<color=#FFA323>kept</color>";
    // Even a well-formed tag is kept here, closing part included.
    EXPECT_EQ(RichText::Parse(text, false), std::vector<TextSpan>{Plain(text)});
}
