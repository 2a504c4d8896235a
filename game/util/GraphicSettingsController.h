#pragma once
// Fixes how the device draws for the whole session, the moment its object is created: the screen never
// dims or sleeps, frames aim for 60 per second and do not wait for the display's refresh.
#include "engine/core/Component.h"

class GraphicSettingsController : public engine::Component
{
public:
    static constexpr int k_TargetFrameRate = 60;
    static constexpr int k_VSyncCount = 0;

protected:
    void Awake() override;
};
