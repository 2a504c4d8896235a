#pragma once
// The fonts texts are drawn with, opened once per file and pixel size and kept until the engine is reset.
// A face is a main font with the font stack's fallbacks behind it (FontStack), so a character the main font
// lacks comes from the first fallback that has it. Texts are measured and drawn from the face's glyphs, each
// drawn once; a text of glyphs seen before takes nothing from the heap. A file that can't be opened is
// reported once (an error naming it) and answers null.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct FontFace;

class FontLibrary
{
public:
    static const FontFace* Get(const std::string& path, int pixelSize);
    static int MeasureWidth(const FontFace& font, std::string_view utf8);
    // Whether some font of the face has a glyph for every character of the text.
    static bool ProvidesAll(const FontFace& font, std::string_view utf8);
    // The file of the face's font that draws the character; empty when none of them has it.
    static std::string_view ProvidingFont(const FontFace& font, uint32_t codepoint);
    // Distance between the tops of two lines, and the height of one line (the main font's).
    static int LineSkip(const FontFace& font);
    static int Height(const FontFace& font);
    // Blends UTF-8 text in a colour over an RGBA picture, the line's top-left corner at (x, y).
    static void DrawRun(const FontFace& font, std::string_view utf8, const glm::vec4& color,
                        std::vector<uint8_t>& rgba, int width, int height, int x, int y);
    // Draws and keeps the glyphs of every character of the text, as DrawRun would.
    static void Prepare(const FontFace& font, std::string_view utf8);
    // Closes every font and forgets the files reported missing.
    static void Clear();
};

} // namespace engine
