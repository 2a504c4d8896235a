#pragma once
// Breaks coloured spans into lines: at line breaks, and, with a wrap width, between words (a word
// wider than the line is broken between characters, and the line says so). Widths come from a measuring
// function, so the layout itself knows nothing of fonts. The pieces of the lines view the spans' text: the
// lines are good while the spans live unchanged, and laying out again takes no room for text.
#include "engine/ui/RichText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct TextPiece
{
    std::string_view text;
    bool hasColor = false;
    glm::vec4 color{1.0f};
    int x = 0; // from the line's start, pixels
};

struct TextLine
{
    std::vector<TextPiece> pieces;
    int width = 0;
    bool endsMidWord = false; // a word too wide for the line goes on in the next
};

class TextLayout
{
public:
    using Measure = std::function<int(std::string_view)>;

    // wrapWidth <= 0 keeps every line whole.
    static std::vector<TextLine> Break(const std::vector<TextSpan>& spans, const Measure& measure,
                                       int wrapWidth);
    // The same into `lines`, reusing the room of the lines it holds.
    static void Break(const std::vector<TextSpan>& spans, const Measure& measure, int wrapWidth,
                      std::vector<TextLine>& lines);
    // The widest line.
    static int Width(const std::vector<TextLine>& lines);
    // Whether a word was broken between characters.
    static bool BreaksWord(const std::vector<TextLine>& lines);
};

} // namespace engine
