#pragma once
// The on-screen boost button: a burst of speed with the car's invincibility period, then a 30-second
// cooldown shown by the fill image climbing back to full.
#include "engine/core/Component.h"

namespace engine
{
class Image;
}

class BoosterButton : public engine::Component
{
public:
    static constexpr float BOOST_COOLDOWN = 30.0f;
    static constexpr const char* k_BoostSound = "Boost";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> fill;
    float boostPower = 20.0f;
    float cooldown = 0.0f; // seconds left

    // Bound to the button; nothing happens during the cooldown.
    void Boost();
    // Shows or hides the button's images.
    void SetActive(bool active);
    // A new run: ready at once, shown full.
    void ResetState();

protected:
    void OnEnable() override;
    void Update() override;
};
