/*
 * Checks how rich text is broken into lines, and the UTF-8 helpers, without needing a font. Text
 * goes through RichText::Parse into spans and through TextLayout::Break into lines made of pieces.
 * Measure gives each character a fixed width, so a wrap width reads as a number of characters, and
 * LineTexts joins the pieces of each line again for comparison.
 */
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Ten pixels per character, whatever the character.
int Measure(std::string_view text)
{
    // Counts characters, not bytes: the six Cyrillic letters of the table below take 12 bytes but
    // measure 60, which just fits a width of 60.
    return 10 * Utf8::Length(text);
}

std::vector<std::string> LineTexts(const std::vector<TextLine>& lines)
{
    std::vector<std::string> texts;
    for (const TextLine& line : lines)
    {
        std::string text;
        for (const TextPiece& piece : line.pieces)
        {
            text += piece.text;
        }
        texts.push_back(text);
    }
    return texts;
}
} // namespace

TEST(TextLayout, WrapsBetweenWordsAtTheWidth)
{
    struct Case
    {
        const char* text;
        int wrapWidth;
        std::vector<std::string> lines;
        bool breaksWord = false;
    };
    // A width of 0 turns wrapping off. Thirteen characters measure 130, so they fit 130 exactly
    // and wrap at 129. The space at a wrap is dropped, one at the end of the text stays, and an
    // empty text still gives one empty line.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 130, {"one two three"}},
        {"one two three", 129, {"one two", "three"}},
        {"first\nsecond line", 0, {"first", "second line"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}, true},
        {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}, true},
        {"ab abcd", 40, {"ab", "abcd"}},
        {"Привет мир", 60, {"Привет", "мир"}},
        {"", 100, {""}},
        {"trailing ", 0, {"trailing "}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        const auto spans = RichText::Parse(test.text);
        const auto lines = TextLayout::Break(spans, Measure, test.wrapWidth);
        EXPECT_EQ(LineTexts(lines), test.lines);
        EXPECT_EQ(TextLayout::BreaksWord(lines), test.breaksWord);
    }
}

TEST(TextLayout, MarksTheLinesThatEndInsideAWord)
{
    const auto spans = RichText::Parse("ab abcdefgh ab");
    // Four characters fit in 40, so the eight-letter word takes two lines and only the first of
    // them ends inside it.
    std::vector<TextLine> lines = TextLayout::Break(spans, Measure, 40);
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"ab", "abcd", "efgh", "ab"}));
    EXPECT_FALSE(lines[0].endsMidWord);
    EXPECT_TRUE(lines[1].endsMidWord);
    EXPECT_FALSE(lines[2].endsMidWord);
    EXPECT_FALSE(lines[3].endsMidWord);

    // Laid out again into the same lines, a text that fits clears the marks.
    TextLayout::Break(RichText::Parse("ab ab ab ab"), Measure, 50, lines);
    // Five characters fit in 50, giving "ab ab" twice. The second line reuses an entry that was
    // marked before.
    EXPECT_FALSE(TextLayout::BreaksWord(lines));
}

TEST(TextLayout, KeepsColoursAndPositionsOfPieces)
{
    const auto spans = RichText::Parse("ab <color=#FF0000>cd</color>ef gh");
    // The tags take no width: "ab cdef" measures 70 and fits exactly, though its last word is
    // split over two pieces.
    const auto lines = TextLayout::Break(spans, Measure, 70);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 3u);
    EXPECT_EQ(lines[0].pieces[0].text, "ab ");
    EXPECT_EQ(lines[0].pieces[1].text, "cd");
    EXPECT_TRUE(lines[0].pieces[1].hasColor);
    // Three characters, the space included, come before this piece, and five before the next.
    EXPECT_EQ(lines[0].pieces[1].x, 30);
    EXPECT_EQ(lines[0].pieces[2].x, 50);
    EXPECT_EQ(lines[0].width, 70);
    EXPECT_EQ(LineTexts(lines)[1], "gh");
    EXPECT_EQ(TextLayout::Width(lines), 70);
}

TEST(Utf8, CountsCutsAndCleansCharacters)
{
    EXPECT_EQ(Utf8::Length("héllo"), 5);
    EXPECT_EQ(Utf8::Length("Ωμέγα"), 5);
    // The characters take one, two, three and four bytes, so PopBack has to remove a whole
    // sequence each time.
    std::string word = "añ€𝄞";
    ASSERT_TRUE(Utf8::PopBack(word));
    EXPECT_EQ(word, "añ€");
    ASSERT_TRUE(Utf8::PopBack(word));
    EXPECT_EQ(word, "añ");
    std::string empty;
    EXPECT_FALSE(Utf8::PopBack(empty));
    // The literal is in two parts because a d straight after \x7f would be read as part of the hex
    // escape.
    EXPECT_EQ(Utf8::Printable("a\tb\nc\x7f"
                              "d"),
              "abcd");
    EXPECT_EQ(Utf8::Printable("ok\xC3"), "ok");       // a sequence cut short
    EXPECT_EQ(Utf8::Printable("x\x80y\xFFz"), "xyz"); // stray bytes
    EXPECT_EQ(Utf8::Printable("Ünïcödé"), "Ünïcödé");
}
