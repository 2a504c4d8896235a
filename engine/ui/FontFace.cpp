#include "engine/ui/FontFace.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine
{
namespace
{
uint8_t AlphaAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<uint8_t>((pixel & surface.format->Amask) >> surface.format->Ashift);
}

// The smallest box holding every pixel with coverage; empty (zero width) when there is none.
SDL_Rect InkBox(const SDL_Surface& surface)
{
    int minX = surface.w;
    int minY = surface.h;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < surface.h; ++y)
    {
        for (int x = 0; x < surface.w; ++x)
        {
            if (AlphaAt(surface, x, y) != 0)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}
} // namespace

FontFace::FontFace(std::vector<TTF_Font*> stack, std::vector<std::string> paths)
    : m_Stack(std::move(stack)), m_Paths(std::move(paths)), m_Ascent(TTF_FontAscent(m_Stack.front()))
{
}

int FontFace::Provider(uint32_t codepoint) const
{
    for (size_t index = 0; index < m_Stack.size(); ++index)
    {
        if (TTF_GlyphIsProvided32(m_Stack[index], codepoint) != 0)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

const Glyph& FontFace::Measured(uint32_t codepoint) const
{
    return Entry(codepoint);
}

const Glyph& FontFace::Drawn(uint32_t codepoint) const
{
    Glyph& glyph = Entry(codepoint);
    if (!glyph.drawn)
    {
        Draw(codepoint, glyph);
    }
    return glyph;
}

Glyph& FontFace::Entry(uint32_t codepoint) const
{
    if (const auto found = m_Glyphs.find(codepoint); found != m_Glyphs.end())
    {
        return found->second;
    }
    Glyph glyph;
    glyph.font = std::max(0, Provider(codepoint));
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(m_Stack[static_cast<size_t>(glyph.font)], codepoint, &minX, &maxX, &minY, &maxY,
                           &glyph.advance) == 0)
    {
        glyph.inkRight = maxX;
    }
    Glyph& entry = m_Glyphs.emplace(codepoint, glyph).first->second;
    LearnKerning(codepoint, entry);
    return entry;
}

// The font renderer draws one character as it would a text of it: the pen starts right of any part of the
// outline left of it, and the line's top sits above any part that rises over the ascent. The coverage is kept
// cropped to its ink, placed from the pen and from the top of the main font's line.
void FontFace::Draw(uint32_t codepoint, Glyph& glyph) const
{
    glyph.drawn = true;
    TTF_Font* font = m_Stack[static_cast<size_t>(glyph.font)];
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    {
        return;
    }
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr)
    {
        Log::Error("Can't draw the character U+" + std::to_string(codepoint) + ": " + TTF_GetError());
        return;
    }
    SDL_LockSurface(surface);
    const SDL_Rect ink = InkBox(*surface);
    const int penX = std::max(0, -minX);
    const int lineTop = std::max(0, maxY - TTF_FontAscent(font));
    glyph.left = ink.x - penX;
    glyph.top = m_Ascent + (ink.y - lineTop - TTF_FontAscent(font));
    glyph.width = ink.w;
    glyph.height = ink.h;
    glyph.offset = m_Coverage.size();
    for (int y = ink.y; y < ink.y + ink.h; ++y)
    {
        for (int x = ink.x; x < ink.x + ink.w; ++x)
        {
            m_Coverage.push_back(AlphaAt(*surface, x, y));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

int FontFace::Kerning(uint32_t previous, const Glyph& previousGlyph, uint32_t codepoint,
                      const Glyph& glyph) const
{
    if (previousGlyph.font != glyph.font)
    {
        return 0;
    }
    const auto found = m_Kerning.find(Pair(previous, codepoint));
    return found == m_Kerning.end() ? 0 : found->second;
}

uint64_t FontFace::Pair(uint32_t previous, uint32_t codepoint)
{
    return (static_cast<uint64_t>(previous) << 32) | codepoint;
}

// A new character's kerning with every character seen before, both ways; only pairs that move the pen are
// kept, so a later look-up of a pair that is not there means none.
void FontFace::LearnKerning(uint32_t codepoint, const Glyph& glyph) const
{
    TTF_Font* font = m_Stack[static_cast<size_t>(glyph.font)];
    if (TTF_GetFontKerning(font) == 0)
    {
        return;
    }
    const auto learn = [&](uint32_t first, uint32_t second)
    {
        if (const int kerning = TTF_GetFontKerningSizeGlyphs32(font, first, second);
            kerning != 0 && kerning != -1)
        {
            m_Kerning.emplace(Pair(first, second), kerning);
        }
    };
    learn(codepoint, codepoint);
    for (const auto& [other, otherGlyph] : m_Glyphs)
    {
        if (other != codepoint && otherGlyph.font == glyph.font)
        {
            learn(other, codepoint);
            learn(codepoint, other);
        }
    }
}

} // namespace engine
