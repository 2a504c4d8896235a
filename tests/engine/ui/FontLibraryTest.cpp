// The glyph cache draws texts as the font renderer draws them whole, takes each character from the first font
// of the stack that has it, and measures what it draws.
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontStack.h"
#include "engine/ui/Utf8.h"
#include "support/EngineTest.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace
{
// The alpha values of a picture, row by row from the top, without its colours. Both ways of
// drawing are brought into this form so that they can be compared.
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<int> alpha;

    // The caller keeps x and y inside the picture. With a width of 10, (3, 2) is entry 2 * 10 + 3
    // = 23.
    int At(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
    // Columns and rows with ink: {left, top, right, bottom}, inclusive.
    glm::ivec4 Ink() const
    {
        // Starts inside out, so that the first pixel with ink sets all four sides: in a 4x3
        // picture with ink only at (2, 1) the result is {2, 1, 2, 1}. A picture without ink keeps
        // {width, height, -1, -1}.
        glm::ivec4 box(width, height, -1, -1);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (At(x, y) > 0)
                {
                    box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
                }
            }
        }
        return box;
    }
    // The amount of ink, which tells a missing or doubled glyph even where the outline box stays
    // the same.
    long Total() const
    {
        long total = 0;
        for (int value : alpha)
        {
            total += value;
        }
        return total;
    }
};

Coverage DrawnByTheLibrary(const FontFace& font, const std::string& text, int width, int height)
{
    // Starts fully transparent, so after drawing in opaque white the alpha is the coverage of the
    // glyphs alone.
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height) * 4u, 0);
    FontLibrary::DrawRun(font, text, glm::vec4(1.0f), rgba, width, height, 0, 0);
    Coverage coverage{width, height, {}};
    // Alpha is the last of the four bytes of a pixel, hence the start at 3.
    for (size_t at = 3; at < rgba.size(); at += 4)
    {
        coverage.alpha.push_back(rgba[at]);
    }
    return coverage;
}

// Draws the text in one go with SDL_ttf, past the glyph cache, as the reference. SDL_ttf must have
// been started before, which the caller does by using FontLibrary first.
Coverage DrawnWhole(const std::string& text, int pixelSize)
{
    TTF_Font* font = TTF_OpenFont(FontStack::DefaultPath().c_str(), pixelSize);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // On a little-endian machine this format lies in memory as red, green, blue, alpha, so alpha
    // is byte 3 as in the library's own buffer.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    Coverage coverage{surface->w, surface->h, {}};
    for (int y = 0; y < surface->h; ++y)
    {
        // Rows are stepped by the pitch, which may be larger than four bytes times the width.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
        {
            coverage.alpha.push_back(row[x * 4 + 3]);
        }
    }
    // The conversion made a second surface, so both are freed, after the alpha has been copied
    // out.
    SDL_FreeSurface(surface);
    SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    return coverage;
}

class FontLibraryTest : public testing_support::EngineTest
{
protected:
    const FontFace& Face(int pixelSize = 48)
    {
        const FontFace* font = FontLibrary::Get(FontStack::DefaultPath(), pixelSize);
        EXPECT_NE(font, nullptr);
        return *font;
    }
};
} // namespace

TEST_F(FontLibraryTest, TextsAreDrawnWhereTheWholeTextWouldBe)
{
    for (const std::string text : {"Hamburgefonstiv", "ÉTÉ ÄÖÜ ß ç ã", "You've earned 1234 COINS", "jig(0)"})
    {
        SCOPED_TRACE(text);
        const int width = FontLibrary::MeasureWidth(Face(), text); // starts the font renderer
        // The size must equal the default of Face(), or the two pictures can't be compared.
        const Coverage whole = DrawnWhole(text, 48);
        // The whole text is placed at fractional pens, the cached glyphs at whole ones: the ends may drift by
        // a pixel in a hundred.
        const int drift = 2 + whole.width / 100;
        // The drift uses whole division: a text 350 wide is allowed 2 + 3 = 5 pixels.
        EXPECT_NEAR(width, whole.width, drift);
        EXPECT_EQ(FontLibrary::Height(Face()), whole.height);
        // The extra columns leave some room for a last glyph that drifts to the right.
        const Coverage cached = DrawnByTheLibrary(Face(), text, whole.width + 4, whole.height);
        const glm::ivec4 wholeInk = whole.Ink();
        const glm::ivec4 cachedInk = cached.Ink();
        // Rounded pens add up along the line, so only the right end gets the wider allowance; the
        // other sides may differ by one pixel.
        EXPECT_NEAR(cachedInk.x, wholeInk.x, 1) << "left";
        EXPECT_NEAR(cachedInk.y, wholeInk.y, 1) << "top";
        EXPECT_NEAR(cachedInk.z, wholeInk.z, drift) << "right";
        EXPECT_NEAR(cachedInk.w, wholeInk.w, 1) << "bottom";
        // In a text of 15 letters one letter is about 7% of the ink, so a lost glyph breaks the 3%
        // limit while rounding at the edges does not.
        EXPECT_NEAR(static_cast<double>(cached.Total()), static_cast<double>(whole.Total()),
                    static_cast<double>(whole.Total()) * 0.03);
    }
}

TEST_F(FontLibraryTest, EachCharacterComesFromTheFirstFontOfTheStackThatHasIt)
{
    const FontFace& font = Face();
    const std::string main = FontStack::DefaultPath();
    for (const char* character : {"A", "ß", "ç", "ã", "Ü", "¿", "Я", "Ω"})
    {
        // The read position begins at zero for each string, so that Next() decodes its first
        // character.
        size_t at = 0;
        EXPECT_EQ(FontLibrary::ProvidingFont(font, Utf8::Next(character, at)), main) << character;
    }
    for (const char* emoji : {"🎁", "🎉", "🌟", "🏎"})
    {
        size_t at = 0;
        // Looks for part of the name, as the rest of the path depends on the machine.
        EXPECT_NE(FontLibrary::ProvidingFont(font, Utf8::Next(emoji, at)).find("Symbola"),
                  std::string_view::npos)
            << emoji;
    }
    EXPECT_TRUE(FontLibrary::ProvidesAll(font, "ß ç ã 🎁"));
    EXPECT_EQ(FontLibrary::ProvidingFont(font, 0x4F60), "") << "no font of the stack has CJK";
    // The escaped bytes are the UTF-8 form of the character 0x4F60 asked for above. One character
    // without a font is enough to make the answer false.
    EXPECT_FALSE(FontLibrary::ProvidesAll(font, "ß \xE4\xBD\xA0"));
}

TEST_F(FontLibraryTest, AnEmojiIsDrawnAsItsPictureNotAsTheMissingBox)
{
    const FontFace& font = Face();
    const int height = FontLibrary::Height(font);
    const Coverage gift = DrawnByTheLibrary(font, "🎁", 80, height);
    const Coverage star = DrawnByTheLibrary(font, "🌟", 80, height);
    // No font has this character, so it shows what a missing glyph looks like.
    const Coverage box = DrawnByTheLibrary(font, "\xE4\xBD\xA0", 80, height);
    EXPECT_GT(gift.Total(), 0);
    EXPECT_NE(gift.alpha, box.alpha);
    // Two emoji must differ from each other as well, or both might be the same substitute picture.
    EXPECT_NE(gift.alpha, star.alpha);
    const glm::ivec4 ink = gift.Ink();
    EXPECT_GE(ink.y, 0);
    EXPECT_LT(ink.w, height) << "the picture sits on the line";
    EXPECT_GT(ink.w - ink.y, height / 3) << "as tall as a letter, about";
}

TEST_F(FontLibraryTest, ColoursBlendOverWhatIsDrawnAlready)
{
    const FontFace& font = Face();
    const int height = FontLibrary::Height(font);
    std::vector<uint8_t> rgba(static_cast<size_t>(60 * height) * 4u, 0);
    FontLibrary::DrawRun(font, "I", glm::vec4(1, 0, 0, 1), rgba, 60, height, 0, 0);
    // Same letter, same place, so each pixel of the second run lands on its match in the first.
    FontLibrary::DrawRun(font, "I", glm::vec4(0, 0, 1, 0.5f), rgba, 60, height, 0, 0);
    int strongest = 0;
    for (size_t at = 0; at < rgba.size(); at += 4)
    {
        // Glyph edges are only partly covered, and the expected colours hold only under full
        // coverage. This finds the byte offset of the pixel with the highest alpha; among equals
        // the first one stays.
        if (rgba[at + 3] > rgba[static_cast<size_t>(strongest) + 3])
        {
            strongest = static_cast<int>(at);
        }
    }
    const uint8_t* pixel = &rgba[static_cast<size_t>(strongest)];
    // Half blue over opaque red: alpha is 0.5 + 1 * 0.5 = 1, red keeps 255 * 0.5 and blue gains
    // 255 * 0.5. Both are 127.5, so the tolerance covers rounding either way.
    EXPECT_EQ(pixel[3], 255);
    EXPECT_NEAR(pixel[0], 128, 2) << "half the red stays";
    EXPECT_NEAR(pixel[2], 127, 2) << "half blue over it";
    EXPECT_EQ(pixel[1], 0);
}
