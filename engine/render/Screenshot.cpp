/*
 * Wraps a picture's pixel bytes in an SDL surface without copying them and has SDL_image encode
 * that surface as a PNG.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_image.h>

namespace engine
{

bool Screenshot::SavePng(const Texture& picture, const std::string& path)
{
    // The surface only borrows the pixels; SDL does not write through the pointer when saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels().data()),
                                                              picture.width(), picture.height(), 32,
                                                              picture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr)
    {
        Log::Error("Can't write the screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    // IMG_SavePNG answers 0 on success. The result is kept so that the surface is freed on both
    // outcomes; freeing it leaves the picture's pixels alone, since a surface made from existing
    // memory doesn't own them.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
    {
        Log::Error("Can't write the screenshot '" + path + "': " + IMG_GetError());
    }
    return saved;
}

} // namespace engine
