#pragma once
// One font stack at one pixel size, with the glyphs it has drawn: each character is taken from the first font
// of the stack that has it (the main font when none has, which draws its box), measured once, and drawn once
// into a coverage picture that every later text of this face reuses. Pairs of characters of one font keep
// their kerning, learnt when a character is first seen. Looking up a glyph seen before takes nothing from the
// heap.
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

struct Glyph
{
    int font = 0;     // index in the stack
    int advance = 0;  // pen movement, pixels
    int inkRight = 0; // where the outline ends, from the pen, as the font's metrics give it
    // The drawn coverage, once drawn: its box from the pen and from the line's top, and its bytes.
    bool drawn = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    size_t offset = 0; // into the face's coverage
};

struct FontFace
{
    // The fonts are the library's; the main font first.
    FontFace(std::vector<TTF_Font*> stack, std::vector<std::string> paths);

    // The glyph of a character, measured (not yet drawn) on first sight.
    const Glyph& Measured(uint32_t codepoint) const;
    // The same, with its coverage drawn.
    const Glyph& Drawn(uint32_t codepoint) const;
    // The pen adjustment between two characters drawn one after the other.
    int Kerning(uint32_t previous, const Glyph& previousGlyph, uint32_t codepoint, const Glyph& glyph) const;
    // The index of the first font of the stack that has the character, or -1.
    int Provider(uint32_t codepoint) const;

    const uint8_t* Coverage(const Glyph& glyph) const { return m_Coverage.data() + glyph.offset; }
    TTF_Font* main() const { return m_Stack.front(); }
    const std::string& path(int font) const { return m_Paths[static_cast<size_t>(font)]; }

private:
    Glyph& Entry(uint32_t codepoint) const;
    static uint64_t Pair(uint32_t previous, uint32_t codepoint);
    void LearnKerning(uint32_t codepoint, const Glyph& glyph) const;
    void Draw(uint32_t codepoint, Glyph& glyph) const;

    std::vector<TTF_Font*> m_Stack;
    std::vector<std::string> m_Paths;
    int m_Ascent = 0;
    mutable std::unordered_map<uint32_t, Glyph> m_Glyphs;
    mutable std::unordered_map<uint64_t, int> m_Kerning;
    mutable std::vector<uint8_t> m_Coverage;
};

} // namespace engine
