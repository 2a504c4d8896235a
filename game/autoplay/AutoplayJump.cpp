#include "game/autoplay/AutoplayJump.h"

void AutoplayJump::Compute(const Tuning& tuning)
{
    m_Step = tuning.forwardSpeed * tuning.frameTime;
    float height = 0.0f;
    float velocity = tuning.jumpHeight;
    m_Frames = 0;
    bool takenOff =
        false; // as the car's, the jump keeps its take-off speed until it has left the probe's reach
    while (m_Frames < k_MaxFrames)
    {
        if (height >= tuning.jumpHeight)
        {
            velocity -= tuning.gravity * tuning.frameTime * tuning.speedRatioJump;
        }
        height += velocity * tuning.frameTime * tuning.jumpTime * tuning.speedRatioJump;
        m_Height[static_cast<size_t>(m_Frames++)] = height;
        // The probe that ends the jump looks just under the car.
        takenOff = takenOff || height > tuning.probeReach;
        if (takenOff && height <= tuning.probeReach)
        {
            break;
        }
    }
    m_Landing = static_cast<float>(m_Frames) * m_Step;
}

AutoplayJump::Window AutoplayJump::Above(float height) const
{
    Window window;
    for (int frame = 0; frame < m_Frames; ++frame)
    {
        if (m_Height[static_cast<size_t>(frame)] < height)
        {
            continue;
        }
        const float travel = static_cast<float>(frame + 1) * m_Step;
        if (!window.reached)
        {
            window.enter = travel;
            window.reached = true;
        }
        window.exit = travel;
    }
    return window;
}
