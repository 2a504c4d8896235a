#include "game/ui/ShineUI.h"

#include "engine/core/Time.h"

#include <glm/glm.hpp>

namespace
{
// How far past the image's edges the stripe starts and ends, as a share of its width, so it enters and leaves
// whole.
constexpr float k_Overshoot = 0.25f;
} // namespace

void ShineUI::OnEnable()
{
    StartCoroutine(Shine());
}

engine::Routine ShineUI::Shine()
{
    while (true)
    {
        co_await Glint();
        co_await Glint();
        co_await engine::WaitForSeconds(waitTime);
    }
}

engine::Routine ShineUI::Glint()
{
    float position = maxPosition;
    float elapsed = 0.0f;
    SetShineLocation(position);
    // At least one frame per glint, whatever the settings, so the loop never spins within a frame.
    do
    {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        position = glm::mix(position, minPosition, glm::smoothstep(0.0f, 1.0f, elapsed * speed));
        SetShineLocation(position);
    } while (position > minPosition);
}

void ShineUI::SetShineLocation(float location)
{
    m_ShineLocation = location;
    if (engine::RectTransform* stripe = glint.Get())
    {
        const float across = glm::mix(-k_Overshoot, 1.0f + k_Overshoot, 1.0f - location);
        stripe->SetAnchorMin(glm::vec2(across, stripe->anchorMin().y));
        stripe->SetAnchorMax(glm::vec2(across, stripe->anchorMax().y));
    }
}
