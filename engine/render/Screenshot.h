#pragma once
// Writes a captured frame (Renderer::RequestCapture, then lastCapture) to a PNG file.
#include "engine/render/Texture.h"

#include <string>

namespace engine
{

class Screenshot
{
public:
    // Answers false, with the reason logged naming the file, when it can't be written.
    static bool SavePng(const Texture& picture, const std::string& path);
};

} // namespace engine
