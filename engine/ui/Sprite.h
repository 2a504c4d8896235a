#pragma once
// A picture for images: a texture and the part of it to show (u0, v0, u1, v1).
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cmath>
#include <memory>

namespace engine
{

struct Sprite
{
    std::shared_ptr<Texture> texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};

    // The shown part's size in texture pixels; zero without a texture.
    glm::vec2 pixelSize() const
    {
        if (!texture)
        {
            return glm::vec2(0.0f);
        }
        return {std::abs(uv.z - uv.x) * static_cast<float>(texture->width()),
                std::abs(uv.w - uv.y) * static_cast<float>(texture->height())};
    }
    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
