#pragma once
// The main scene's loading cover: up while the catalogues load, faded out by the hub once they are in.
#include "engine/core/Component.h"

class LoadingScreen : public engine::Component
{
public:
    // Tweens the opacity of every image under the cover to endValue over duration seconds (real time); with
    // turnOffLoadingScreen the cover's object is switched off when the fade ends, and from the fade's start
    // the cover lets the pointer through, so the screen showing through it answers at once.
    void Fade(float endValue, float duration, bool turnOffLoadingScreen);
    void TurnOff();
    // Whether the cover is up and still takes the pointer from the screens under it.
    bool catchesInput() const;
};
