/*
 * Holds pictures as packed rows of four bytes per pixel and reads PNG files into that form.
 * LoadPng looks in a table of weak references by path and goes to ReadPng only when no picture
 * from that path is still alive.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_image.h>

#include <mutex>
#include <unordered_map>

namespace engine
{

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba))
{
    // Brings the buffer to the exact size whatever was passed: 2 x 2 pixels need 16 bytes, so a
    // shorter array is filled up with 255 and a longer one is cut. An empty array gives an opaque
    // white picture.
    m_Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 255u);
}

void Texture::Reserve(int width, int height)
{
    m_Pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
}

void Texture::Resize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    // Bytes keep their offset in the buffer, not their place in the picture, so after a change of
    // width the old rows no longer line up.
    m_Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 255u);
    MarkChanged();
}

std::shared_ptr<Texture> Texture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{r, g, b, a});
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path)
{
    // The pictures in use, by file: one drawn by many sprites, or again on every run, is read once.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<Texture>> inUse;
    // Held through the read as well, so two threads asking for the same file don't both decode it:
    // the second waits and gets the first one's picture.
    const std::lock_guard lock(mutex);
    // A new path gets an empty entry, which locks to null just like one whose picture has gone. A
    // failed read stores null, so the next call tries the file again.
    std::weak_ptr<Texture>& entry = inUse[path];
    if (std::shared_ptr<Texture> shared = entry.lock())
    {
        return shared;
    }
    std::shared_ptr<Texture> texture = ReadPng(path);
    entry = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::ReadPng(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
    {
        Log::Error("Can't load the picture '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
    {
        Log::Error("Can't convert the picture '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4u);
    for (int y = 0; y < rgba->h; ++y)
    {
        // SDL may pad its rows, so the source advances by pitch while the packed copy advances by
        // width x 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace engine
