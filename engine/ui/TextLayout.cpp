/*
 * Splits coloured text into characters, gathers them into words and sets the words on lines,
 * within the wrap width where that can be done. Break feeds a LineBreaker one UTF-8 sequence at a
 * time; a space or line break ends the current word, and only then is its line chosen. Spaces wait
 * apart from the words, so that those at a wrap can be dropped. Glyphs and pieces are views into
 * the spans' text, and neighbouring views are joined by address. The working lists pass from one
 * breaker to the next through SpareScratch.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine
{
namespace
{
// One character of a span, with the span's colour.
struct Glyph
{
    std::string_view text;
    const TextSpan* span;
};

// The text from the start of `first` to the end of `last`, which follow each other in one span's text.
std::string_view Joined(std::string_view first, std::string_view last)
{
    // Both views must lie in the same buffer, as the length comes from the distance between their
    // addresses.
    return std::string_view(first.data(), static_cast<size_t>(last.data() + last.size() - first.data()));
}

bool Follows(std::string_view before, std::string_view after)
{
    // Compares addresses, not characters: the second view must begin at the very byte where the
    // first ends.
    return before.data() + before.size() == after.data();
}

// Consecutive glyphs of one span become one piece; `pieces` is refilled.
void ToPieces(const std::vector<Glyph>& glyphs, const TextLayout::Measure& measure,
              std::vector<TextPiece>& pieces, int& width)
{
    pieces.clear();
    const TextSpan* current = nullptr;
    for (const Glyph& glyph : glyphs)
    {
        // For the first glyph the span test alone decides, so pieces.back() is not asked of an
        // empty list.
        if (glyph.span != current || !Follows(pieces.back().text, glyph.text))
        {
            current = glyph.span;
            pieces.push_back(TextPiece{glyph.text, current->hasColor, current->color, 0});
            continue;
        }
        pieces.back().text = Joined(pieces.back().text, glyph.text);
    }
    width = 0;
    for (TextPiece& piece : pieces)
    {
        piece.x = width;
        width += measure(piece.text);
    }
}

// The breaker's working lists, lent to each breaker and given back with their room: a score text is laid out
// again every few frames.
struct Scratch
{
    std::vector<Glyph> word;
    std::vector<Glyph> pendingSpaces;
    std::vector<Glyph> glyphs;
    std::vector<Glyph> chunk;
    std::vector<TextPiece> pieces;
};

Scratch& SpareScratch()
{
    static Scratch scratch;
    return scratch;
}

// Fills `lines` again, keeping the room of the lines it already holds.
class LineBreaker
{
public:
    LineBreaker(const TextLayout::Measure& measure, int wrapWidth, std::vector<TextLine>& lines)
        : m_Measure(measure), m_WrapWidth(wrapWidth), m_SpaceWidth(measure(" ")), m_Lines(lines),
          m_Scratch(std::move(SpareScratch()))
    {
        // Add appends to these two lists, so they must start empty; the other three are refilled
        // before each use.
        m_Scratch.word.clear();
        m_Scratch.pendingSpaces.clear();
        NewLine();
    }
    ~LineBreaker() { SpareScratch() = std::move(m_Scratch); }
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    void Add(const Glyph& glyph)
    {
        if (glyph.text == "\n")
        {
            FlushWord();
            m_Scratch.pendingSpaces.clear();
            NewLine();
        }
        else if (glyph.text == " ")
        {
            FlushWord();
            m_Scratch.pendingSpaces.push_back(glyph);
        }
        else
        {
            m_Scratch.word.push_back(glyph);
        }
    }

    // Trailing spaces stay on the last line (an input field's caret goes after them).
    void Finish()
    {
        FlushWord();
        if (!m_Scratch.pendingSpaces.empty())
        {
            // Place takes the pending spaces itself, so it gets an empty word. There is no wrap
            // test here: trailing spaces may run past the wrap width.
            m_Scratch.chunk.clear();
            Place(m_Scratch.chunk);
        }
        // Cuts off lines left from an earlier, longer layout. Empty text still has the one line
        // opened by the constructor.
        m_Lines.resize(m_LineCount);
    }

private:
    TextLine& CurrentLine() { return m_Lines[m_LineCount - 1]; }

    void NewLine()
    {
        if (m_LineCount < m_Lines.size())
        {
            m_Lines[m_LineCount].pieces.clear();
            m_Lines[m_LineCount].width = 0;
            m_Lines[m_LineCount].endsMidWord = false;
        }
        else
        {
            m_Lines.emplace_back();
        }
        ++m_LineCount;
    }

    int Width(const std::vector<Glyph>& glyphs)
    {
        int width = 0;
        ToPieces(glyphs, m_Measure, m_Scratch.pieces, width);
        return width;
    }

    void FlushWord()
    {
        if (m_Scratch.word.empty())
        {
            return;
        }
        const int wordWidth = Width(m_Scratch.word);
        const int spaces = static_cast<int>(m_Scratch.pendingSpaces.size()) * m_SpaceWidth;
        // This reference holds only until NewLine, which may move the lines in memory; later steps
        // ask for the current line again.
        const TextLine& line = CurrentLine();
        // At wrap width 100, with 60 used and a space of 10, a word of 30 just fits, while one of
        // 40 makes 110 and wraps. A line without pieces takes the word as it is, so no empty line
        // comes before it.
        if (m_WrapWidth > 0 && !line.pieces.empty() && line.width + spaces + wordWidth > m_WrapWidth)
        {
            m_Scratch.pendingSpaces.clear();
            NewLine();
        }
        if (m_WrapWidth > 0 && wordWidth > m_WrapWidth)
        {
            BreakLongWord();
        }
        else
        {
            Place(m_Scratch.word);
        }
        m_Scratch.word.clear();
    }

    // Fills lines with as many characters as fit, at least one per line.
    void BreakLongWord()
    {
        std::vector<Glyph>& chunk = m_Scratch.chunk;
        chunk.clear();
        for (const Glyph& glyph : m_Scratch.word)
        {
            chunk.push_back(glyph);
            // The size test keeps at least one character on a line, however narrow. With 10 pixels
            // a character and a wrap width of 25, "abcde" becomes "ab", "cd" and "e".
            if (chunk.size() > 1 && CurrentLine().width + Width(chunk) > m_WrapWidth)
            {
                chunk.pop_back();
                Place(chunk);
                CurrentLine().endsMidWord = true;
                NewLine();
                chunk.assign(1, glyph);
            }
        }
        Place(chunk);
    }

    void Place(const std::vector<Glyph>& word)
    {
        TextLine& line = CurrentLine();
        std::vector<Glyph>& glyphs = m_Scratch.glyphs;
        // Waiting spaces go in front of the word and are then used up, so later chunks of a broken
        // word get none.
        glyphs.assign(m_Scratch.pendingSpaces.begin(), m_Scratch.pendingSpaces.end());
        m_Scratch.pendingSpaces.clear();
        glyphs.insert(glyphs.end(), word.begin(), word.end());
        int width = 0;
        ToPieces(glyphs, m_Measure, m_Scratch.pieces, width);
        for (TextPiece& piece : m_Scratch.pieces)
        {
            // ToPieces counts from 0, so each piece is shifted by the width already on the line,
            // which grows only after the loop.
            piece.x += line.width;
            // One piece per run of a colour, so each run is drawn in one go.
            if (!line.pieces.empty() && line.pieces.back().hasColor == piece.hasColor &&
                line.pieces.back().color == piece.color && Follows(line.pieces.back().text, piece.text))
            {
                line.pieces.back().text = Joined(line.pieces.back().text, piece.text);
                continue;
            }
            line.pieces.push_back(piece);
        }
        line.width += width;
    }

    const TextLayout::Measure& m_Measure;
    int m_WrapWidth;
    int m_SpaceWidth;
    std::vector<TextLine>& m_Lines;
    size_t m_LineCount = 0;
    Scratch m_Scratch;
};
} // namespace

std::vector<TextLine> TextLayout::Break(const std::vector<TextSpan>& spans, const Measure& measure,
                                        int wrapWidth)
{
    std::vector<TextLine> lines;
    Break(spans, measure, wrapWidth, lines);
    return lines;
}

void TextLayout::Break(const std::vector<TextSpan>& spans, const Measure& measure, int wrapWidth,
                       std::vector<TextLine>& lines)
{
    LineBreaker breaker(measure, wrapWidth, lines);
    // Span borders do not end a word: a word whose colour changes midway is still wrapped as one.
    for (const TextSpan& span : spans)
    {
        const std::string_view text = span.text;
        for (size_t at = 0; at < text.size();)
        {
            // A sequence cut short by the end of the text is taken as the bytes that are left.
            const size_t length =
                std::min(Utf8::SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
            breaker.Add(Glyph{text.substr(at, length), &span});
            at += length;
        }
    }
    breaker.Finish();
}

int TextLayout::Width(const std::vector<TextLine>& lines)
{
    int width = 0;
    for (const TextLine& line : lines)
    {
        width = std::max(width, line.width);
    }
    return width;
}

bool TextLayout::BreaksWord(const std::vector<TextLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const TextLine& line) { return line.endsMidWord; });
}

} // namespace engine
