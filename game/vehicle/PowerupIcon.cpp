/*
 * Binds an icon to a power-up and refreshes its fill and seconds each frame. Pictures come from a
 * cache shared by all icons, which Preload can fill before the first Link.
 */
#include "game/vehicle/PowerupIcon.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/track/placeholders/Collectable.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Power-up pictures are named by their path under the content folder; no name, no picture. Each is read
// once and kept.
engine::Sprite Picture(const std::string& name)
{
    static std::map<std::string, engine::Sprite> s_Pictures;
    if (name.empty())
    {
        return {};
    }
    auto found = s_Pictures.find(name);
    if (found == s_Pictures.end())
    {
        engine::Sprite sprite;
        sprite.texture = engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/" + name);
        // Whatever the load returned is stored under the name, so later requests for it do not go
        // back to the file.
        found = s_Pictures.emplace(name, std::move(sprite)).first;
    }
    return found->second;
}
} // namespace

void PowerupIcon::Preload(const Collectable& consumable)
{
    // The returned sprite is dropped; the call matters only for filling the cache.
    Picture(consumable.icon);
    Picture(consumable.fillSprite);
}

void PowerupIcon::Start()
{
    // Covers a power-up assigned to the field directly, without a call to Link.
    if (Collectable* consumable = linkedConsumable.Get())
    {
        Link(*consumable);
    }
}

void PowerupIcon::Link(Collectable& consumable)
{
    linkedConsumable = &consumable;
    // A real count is never negative, so the next Update writes the label even if the new power-up
    // shows the same number as the last one.
    m_ShownSeconds = -1;
    if (engine::Image* picture = icon.Get())
    {
        picture->SetSprite(Picture(consumable.icon));
    }
    if (engine::Image* timer = fill.Get())
    {
        timer->SetSprite(Picture(consumable.fillSprite));
    }
}

void PowerupIcon::Update()
{
    const Collectable* consumable = linkedConsumable.Get();
    if (consumable == nullptr)
    {
        return;
    }
    const float duration = consumable->duration;
    if (engine::Image* timer = fill.Get())
    {
        // With a duration of 10 and 2.5 s active the fill is 0.75. A duration of 0 shows empty
        // instead of dividing by zero.
        timer->SetFillAmount(duration > 0.0f ? 1.0f - consumable->timeActive() / duration : 0.0f);
    }
    // Rounded up: "1" until the very end, never "0" while the power-up still runs.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, duration - consumable->timeActive())));
    engine::Text* label = remaining.Get();
    // The text is set only when the whole second changes, not every frame.
    if (label != nullptr && seconds != m_ShownSeconds)
    {
        m_ShownSeconds = seconds;
        label->SetText(std::to_string(seconds));
    }
}
