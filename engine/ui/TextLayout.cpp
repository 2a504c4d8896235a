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
    std::string text;
    const TextSpan* span;
};

// Consecutive glyphs of one span become one piece.
std::vector<TextPiece> ToPieces(const std::vector<Glyph>& glyphs, const TextLayout::Measure& measure, int& width)
{
    std::vector<TextPiece> pieces;
    const TextSpan* current = nullptr;
    for (const Glyph& glyph : glyphs)
    {
        if (glyph.span != current)
        {
            current = glyph.span;
            pieces.push_back(TextPiece{"", current->hasColor, current->color, 0});
        }
        pieces.back().text += glyph.text;
    }
    width = 0;
    for (TextPiece& piece : pieces)
    {
        piece.x = width;
        width += measure(piece.text);
    }
    return pieces;
}

class LineBreaker
{
public:
    LineBreaker(const TextLayout::Measure& measure, int wrapWidth)
        : m_Measure(measure), m_WrapWidth(wrapWidth), m_SpaceWidth(measure(" "))
    {
        m_Lines.emplace_back();
    }

    void Add(const Glyph& glyph)
    {
        if (glyph.text == "\n")
        {
            FlushWord();
            m_PendingSpaces.clear();
            m_Lines.emplace_back();
        }
        else if (glyph.text == " ")
        {
            FlushWord();
            m_PendingSpaces.push_back(glyph);
        }
        else
        {
            m_Word.push_back(glyph);
        }
    }

    // Trailing spaces stay on the last line (an input field's caret goes after them).
    std::vector<TextLine> Finish()
    {
        FlushWord();
        if (!m_PendingSpaces.empty())
        {
            Place({});
        }
        return std::move(m_Lines);
    }

private:
    void FlushWord()
    {
        if (m_Word.empty())
        {
            return;
        }
        int wordWidth = 0;
        ToPieces(m_Word, m_Measure, wordWidth);
        const int spaces = static_cast<int>(m_PendingSpaces.size()) * m_SpaceWidth;
        TextLine& line = m_Lines.back();
        if (m_WrapWidth > 0 && !line.pieces.empty() && line.width + spaces + wordWidth > m_WrapWidth)
        {
            m_PendingSpaces.clear();
            m_Lines.emplace_back();
        }
        if (m_WrapWidth > 0 && wordWidth > m_WrapWidth)
        {
            BreakLongWord();
        }
        else
        {
            Place(m_Word);
        }
        m_Word.clear();
    }

    // Fills lines with as many characters as fit, at least one per line.
    void BreakLongWord()
    {
        std::vector<Glyph> chunk;
        for (const Glyph& glyph : m_Word)
        {
            chunk.push_back(glyph);
            int width = 0;
            ToPieces(chunk, m_Measure, width);
            if (chunk.size() > 1 && m_Lines.back().width + width > m_WrapWidth)
            {
                chunk.pop_back();
                Place(chunk);
                m_Lines.emplace_back();
                chunk.assign(1, glyph);
            }
        }
        Place(chunk);
    }

    void Place(const std::vector<Glyph>& word)
    {
        TextLine& line = m_Lines.back();
        std::vector<Glyph> glyphs = std::move(m_PendingSpaces);
        m_PendingSpaces.clear();
        glyphs.insert(glyphs.end(), word.begin(), word.end());
        int width = 0;
        std::vector<TextPiece> pieces = ToPieces(glyphs, m_Measure, width);
        for (TextPiece& piece : pieces)
        {
            piece.x += line.width;
            // One piece per run of a colour, so each run is drawn in one go.
            if (!line.pieces.empty() && line.pieces.back().hasColor == piece.hasColor &&
                line.pieces.back().color == piece.color)
            {
                line.pieces.back().text += piece.text;
                continue;
            }
            line.pieces.push_back(std::move(piece));
        }
        line.width += width;
    }

    const TextLayout::Measure& m_Measure;
    int m_WrapWidth;
    int m_SpaceWidth;
    std::vector<TextLine> m_Lines;
    std::vector<Glyph> m_Word;
    std::vector<Glyph> m_PendingSpaces;
};
} // namespace

std::vector<TextLine> TextLayout::Break(const std::vector<TextSpan>& spans, const Measure& measure, int wrapWidth)
{
    LineBreaker breaker(measure, wrapWidth);
    for (const TextSpan& span : spans)
    {
        for (size_t at = 0; at < span.text.size();)
        {
            const size_t length =
                std::min(Utf8::SequenceLength(static_cast<unsigned char>(span.text[at])), span.text.size() - at);
            breaker.Add(Glyph{span.text.substr(at, length), &span});
            at += length;
        }
    }
    return breaker.Finish();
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

} // namespace engine
