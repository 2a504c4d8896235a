/*
 * Keeps opened fonts and the faces built from them in one process-wide store, and turns UTF-8 text
 * into widths or blended pixels. Get answers a cached face or builds one from the main font and
 * the fallbacks. Measuring, drawing and preparing go through WalkGlyphs, which pairs each glyph
 * with its pen position; drawing then hands glyphs with ink to Blit, which mixes pixels through
 * BlendOver. Faces point at fonts owned by the store and callers point at its faces, so both kinds
 * of pointer end with Clear. Nothing locks the store, so calls from several threads must not
 * overlap.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontStack.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace engine
{
namespace
{
struct FontCloser
{
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

template <class T> using BySize = std::map<int, T>;

using Fonts = std::map<std::string, BySize<std::unique_ptr<TTF_Font, FontCloser>>, std::less<>>;

struct Library
{
    // By file, then by pixel size: a look-up copies no path. Fallbacks are opened apart, drawn bold to sit
    // with the bold main font.
    Fonts fonts;
    Fonts fallbacks;
    // Declared after the font maps, so at destruction the faces go before the fonts they point to.
    std::map<std::string, BySize<std::unique_ptr<FontFace>>, std::less<>> faces;
    std::set<std::string> reported;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

bool EnsureInitialised()
{
    // SDL_ttf counts its initialisations; asking first keeps repeated calls from raising the
    // count.
    if (TTF_WasInit() != 0)
    {
        return true;
    }
    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Can't start the font renderer: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Looks for an open size before a past failure: sizes already open are still answered after the
// file failed at another size, while new sizes are refused without a second attempt. The map keeps
// ownership of the returned font.
TTF_Font* Open(Fonts& fonts, const std::string& path, int pixelSize)
{
    Library& library = TheLibrary();
    auto& sizes = fonts[path];
    if (const auto found = sizes.find(pixelSize); found != sizes.end())
    {
        return found->second.get();
    }
    if (library.reported.contains(path))
    {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr)
    {
        library.reported.insert(path);
        Log::Error("Can't open the font '" + path + "': " + TTF_GetError());
        return nullptr;
    }
    // The map's address tells a fallback from a main font. The style is set before a face sees the
    // font, so measuring and drawing agree.
    if (&fonts == &library.fallbacks)
    {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    sizes.emplace(pixelSize, font);
    return font;
}

std::unique_ptr<FontFace> OpenFace(const std::string& path, int pixelSize)
{
    Library& library = TheLibrary();
    TTF_Font* main = Open(library.fonts, path, pixelSize);
    if (main == nullptr)
    {
        return nullptr;
    }
    std::vector<TTF_Font*> stack{main};
    std::vector<std::string> paths{path};
    for (const std::string& fallback : FontStack::FallbackPaths())
    {
        // Skipping the main font's own path keeps it from standing in the stack twice. Fonts and
        // paths grow together because FontFace uses one index for both.
        TTF_Font* font = fallback == path ? nullptr : Open(library.fallbacks, fallback, pixelSize);
        if (font != nullptr)
        {
            stack.push_back(font);
            paths.push_back(fallback);
        }
    }
    return std::make_unique<FontFace>(std::move(stack), std::move(paths));
}

// Clamps, then rounds to nearest: 0.5 becomes 127.5, plus 0.5 gives 128, and anything above 1
// gives 255.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight-alpha "over" of a colour at a coverage onto the destination pixel, in whole numbers.
void BlendOver(uint8_t* destination, const uint8_t (&color)[3], unsigned sourceAlpha)
{
    const unsigned destinationAlpha = destination[3];
    // Nothing below to mix with, so the source is taken as it is. Past this point the destination
    // alpha is at least 1, which keeps the divisor `out` above zero even for a source alpha of 0.
    if (destinationAlpha == 0)
    {
        destination[0] = color[0];
        destination[1] = color[1];
        destination[2] = color[2];
        destination[3] = static_cast<uint8_t>(sourceAlpha);
        return;
    }
    // Alphas scaled to 255 * 255.
    const unsigned source = sourceAlpha * 255u;
    const unsigned below = destinationAlpha * (255u - sourceAlpha);
    // White at alpha 128 over opaque black: source is 32640, below is 255 * 127 = 32385, out is
    // 65025; each channel becomes 255 * 32640 / 65025 = 128 and the alpha stays 255.
    const unsigned out = source + below;
    for (int channel = 0; channel < 3; ++channel)
    {
        destination[channel] =
            static_cast<uint8_t>((color[channel] * source + destination[channel] * below) / out);
    }
    destination[3] = static_cast<uint8_t>((out + 127u) / 255u);
}

void Blit(const FontFace& font, const Glyph& glyph, const uint8_t (&color)[3], unsigned opacity,
          std::vector<uint8_t>& rgba, int width, int height, int x, int y)
{
    // Fetched for each blit and not kept, since drawing a new glyph can move the face's coverage
    // bytes.
    const uint8_t* coverage = font.Coverage(glyph);
    // Clips the glyph to the picture: one 10 wide at x = -3 starts at column 3, and one wholly
    // outside gets an empty range. `rgba` must hold width * height pixels of four bytes, rows
    // packed.
    const int fromRow = std::max(0, -y);
    const int toRow = std::min(glyph.height, height - y);
    const int fromColumn = std::max(0, -x);
    const int toColumn = std::min(glyph.width, width - x);
    for (int row = fromRow; row < toRow; ++row)
    {
        const uint8_t* source = coverage + static_cast<ptrdiff_t>(row) * glyph.width;
        uint8_t* target =
            rgba.data() +
            (static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
        for (int column = fromColumn; column < toColumn; ++column)
        {
            // Coverage times opacity, rounded: 200 at opacity 128 gives (25600 + 127) / 255 = 100.
            const unsigned alpha = (source[column] * opacity + 127u) / 255u;
            if (alpha != 0)
            {
                BlendOver(target + static_cast<ptrdiff_t>(column) * 4, color, alpha);
            }
        }
    }
}

// Walks the glyphs of a text with their pen positions, kerning included.
template <class Visit> int WalkGlyphs(const FontFace& font, std::string_view utf8, bool drawn, Visit visit)
{
    int pen = 0;
    uint32_t previous = 0;
    // Stays valid while the face adds glyphs, as an unordered_map doesn't move its elements when
    // it grows.
    const Glyph* previousGlyph = nullptr;
    for (size_t at = 0; at < utf8.size();)
    {
        const uint32_t codepoint = Utf8::Next(utf8, at);
        // Must come before the kerning look-up: a character's pairs are learnt when its glyph is
        // first fetched.
        const Glyph& glyph = drawn ? font.Drawn(codepoint) : font.Measured(codepoint);
        if (previousGlyph != nullptr)
        {
            pen += font.Kerning(previous, *previousGlyph, codepoint, glyph);
        }
        visit(glyph, pen);
        pen += glyph.advance;
        previous = codepoint;
        previousGlyph = &glyph;
    }
    return pen;
}
} // namespace

const FontFace* FontLibrary::Get(const std::string& path, int pixelSize)
{
    Library& library = TheLibrary();
    if (auto file = library.faces.find(path); file != library.faces.end())
    {
        if (auto found = file->second.find(pixelSize); found != file->second.end())
        {
            return found->second.get();
        }
    }
    // Checked only after the cache, so faces built earlier are still answered. The font renderer
    // is started last, once the path and size are worth opening.
    if (path.empty() || library.reported.contains(path) || pixelSize <= 0 || !EnsureInitialised())
    {
        return nullptr;
    }
    std::unique_ptr<FontFace> face = OpenFace(path, pixelSize);
    const FontFace* result = face.get();
    if (face != nullptr)
    {
        library.faces[path].emplace(pixelSize, std::move(face));
    }
    return result;
}

int FontLibrary::MeasureWidth(const FontFace& font, std::string_view utf8)
{
    int right = 0;
    const int pen =
        WalkGlyphs(font, utf8, false,
                   [&right](const Glyph& glyph, int at) { right = std::max(right, at + glyph.inkRight); });
    // The last ink can reach past the pen, and trailing spaces move the pen without ink, so the
    // larger wins: advance 10 with ink to 12 measures 12. Empty text measures 0.
    return std::max(pen, right);
}

// Asks the fonts directly and adds no glyph to the face's cache. True for empty text.
bool FontLibrary::ProvidesAll(const FontFace& font, std::string_view utf8)
{
    for (size_t at = 0; at < utf8.size();)
    {
        if (font.Provider(Utf8::Next(utf8, at)) < 0)
        {
            return false;
        }
    }
    return true;
}

// The view points into the face's own path list, so it must not outlive the face.
std::string_view FontLibrary::ProvidingFont(const FontFace& font, uint32_t codepoint)
{
    const int provider = font.Provider(codepoint);
    return provider < 0 ? std::string_view() : std::string_view(font.path(provider));
}

int FontLibrary::LineSkip(const FontFace& font)
{
    return TTF_FontLineSkip(font.main());
}

int FontLibrary::Height(const FontFace& font)
{
    return TTF_FontHeight(font.main());
}

void FontLibrary::DrawRun(const FontFace& font, std::string_view utf8, const glm::vec4& color,
                          std::vector<uint8_t>& rgba, int width, int height, int x, int y)
{
    const uint8_t rgb[3] = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    const unsigned opacity = ToByte(color.a);
    WalkGlyphs(font, utf8, true,
               [&](const Glyph& glyph, int pen)
               {
                   // Spaces, and characters that failed to draw, have no box but still move the
                   // pen.
                   if (glyph.width > 0)
                   {
                       Blit(font, glyph, rgb, opacity, rgba, width, height, x + pen + glyph.left,
                            y + glyph.top);
                   }
               });
}

void FontLibrary::Prepare(const FontFace& font, std::string_view utf8)
{
    WalkGlyphs(font, utf8, true, [](const Glyph&, int) {});
}

// Every face pointer Get has answered dangles after this. SDL_ttf itself stays initialised, and
// files that failed to open are tried again on the next Get.
void FontLibrary::Clear()
{
    Library& library = TheLibrary();
    library.faces.clear();
    library.fonts.clear();
    library.fallbacks.clear();
    library.reported.clear();
}

} // namespace engine
