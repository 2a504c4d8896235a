#pragma once
// The fonts texts are drawn with, opened once per file and pixel size and kept until the engine is
// reset. A file that can't be opened is reported once (an error naming it) and answers null.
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
    static constexpr std::string_view k_DefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static const FontFace* Get(const std::string& path, int pixelSize);
    static int MeasureWidth(const FontFace& font, std::string_view utf8);
    // Whether the font has a glyph for every character of the text.
    static bool ProvidesAll(const FontFace& font, std::string_view utf8);
    // Distance between the tops of two lines, and the height of one line.
    static int LineSkip(const FontFace& font);
    static int Height(const FontFace& font);
    // Blends UTF-8 text in a colour over an RGBA picture, the line's top-left corner at (x, y).
    static void DrawRun(const FontFace& font, std::string_view utf8, const glm::vec4& color,
                        std::vector<uint8_t>& rgba, int width, int height, int x, int y);
    // Closes every font and forgets the files reported missing.
    static void Clear();
};

} // namespace engine
