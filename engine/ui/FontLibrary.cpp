#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace engine
{

struct FontFace
{
    TTF_Font* font = nullptr;
};

namespace
{
struct FontCloser
{
    void operator()(FontFace* face) const
    {
        TTF_CloseFont(face->font);
        delete face;
    }
};

struct Library
{
    // By file, then by pixel size: a look-up copies no path.
    std::map<std::string, std::map<int, std::unique_ptr<FontFace, FontCloser>>, std::less<>> fonts;
    std::set<std::string> reported;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

bool EnsureInitialised()
{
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

// The text with the terminating zero the font renderer asks for, in room kept from call to call: the text
// is measured piece by piece whenever it changes.
const char* Terminated(std::string_view utf8)
{
    static std::string s_Text;
    s_Text.assign(utf8);
    return s_Text.c_str();
}

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight-alpha "over" of one source pixel onto the destination.
void BlendOver(uint8_t* destination, const uint8_t* source, float opacity)
{
    const float sourceAlpha = static_cast<float>(source[3]) / 255.0f * opacity;
    if (sourceAlpha <= 0.0f)
    {
        return;
    }
    const float destinationAlpha = static_cast<float>(destination[3]) / 255.0f;
    const float outAlpha = sourceAlpha + destinationAlpha * (1.0f - sourceAlpha);
    for (int channel = 0; channel < 3; ++channel)
    {
        const float mixed =
            (static_cast<float>(source[channel]) * sourceAlpha +
             static_cast<float>(destination[channel]) * destinationAlpha * (1.0f - sourceAlpha)) /
            outAlpha;
        destination[channel] = static_cast<uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
    }
    destination[3] = ToByte(outAlpha);
}
} // namespace

const FontFace* FontLibrary::Get(const std::string& path, int pixelSize)
{
    Library& library = TheLibrary();
    if (auto file = library.fonts.find(path); file != library.fonts.end())
    {
        if (auto found = file->second.find(pixelSize); found != file->second.end())
        {
            return found->second.get();
        }
    }
    if (library.reported.contains(path) || pixelSize <= 0 || !EnsureInitialised())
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
    auto face = std::unique_ptr<FontFace, FontCloser>(new FontFace{font});
    const FontFace* result = face.get();
    library.fonts[path].emplace(pixelSize, std::move(face));
    return result;
}

int FontLibrary::MeasureWidth(const FontFace& font, std::string_view utf8)
{
    if (utf8.empty())
    {
        return 0;
    }
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font.font, Terminated(utf8), &width, &height) != 0)
    {
        return 0;
    }
    return width;
}

bool FontLibrary::ProvidesAll(const FontFace& font, std::string_view utf8)
{
    for (size_t at = 0; at < utf8.size();)
    {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = std::min(Utf8::SequenceLength(lead), utf8.size() - at);
        uint32_t codepoint = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t next = 1; next < length; ++next)
        {
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(utf8[at + next]) & 0x3Fu);
        }
        if (TTF_GlyphIsProvided32(font.font, codepoint) == 0)
        {
            return false;
        }
        at += length;
    }
    return true;
}

int FontLibrary::LineSkip(const FontFace& font)
{
    return TTF_FontLineSkip(font.font);
}

int FontLibrary::Height(const FontFace& font)
{
    return TTF_FontHeight(font.font);
}

void FontLibrary::DrawRun(const FontFace& font, std::string_view utf8, const glm::vec4& color,
                          std::vector<uint8_t>& rgba, int width, int height, int x, int y)
{
    if (utf8.empty())
    {
        return;
    }
    const SDL_Color sdlColor{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.font, Terminated(utf8), sdlColor);
    if (rendered == nullptr)
    {
        Log::Error("Can't draw the text '" + std::string(utf8) + "': " + TTF_GetError());
        return;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (converted == nullptr)
    {
        Log::Error(std::string("Can't convert drawn text: ") + SDL_GetError());
        return;
    }
    for (int row = 0; row < converted->h; ++row)
    {
        const int targetRow = y + row;
        if (targetRow < 0 || targetRow >= height)
        {
            continue;
        }
        const auto* source =
            static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(row) * converted->pitch;
        for (int column = 0; column < converted->w; ++column)
        {
            const int targetColumn = x + column;
            if (targetColumn < 0 || targetColumn >= width)
            {
                continue;
            }
            const size_t offset = (static_cast<size_t>(targetRow) * static_cast<size_t>(width) +
                                   static_cast<size_t>(targetColumn)) *
                                  4u;
            BlendOver(&rgba[offset], source + static_cast<ptrdiff_t>(column) * 4, color.a);
        }
    }
    SDL_FreeSurface(converted);
}

void FontLibrary::Clear()
{
    Library& library = TheLibrary();
    library.fonts.clear();
    library.reported.clear();
}

} // namespace engine
