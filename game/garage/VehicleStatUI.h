#pragma once
// One power-up row of the garage: its base duration in seconds, a bar filled with the bars the car has of the
// most it can have (orange while it can grow, green once full) and the button that buys one more bar, shown
// only while the row is not full and pressable only while the player can pay for it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>

class VehicleStatUI
{
public:
    static constexpr glm::vec4 k_PartialColor{1.0f, 0.64f, 0.14f, 1.0f};
    static constexpr glm::vec4 k_FullColor{0.02f, 0.84f, 0.63f, 1.0f};

    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> statBar;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> upgradeButtonPrice;
    engine::Ref<engine::GameObject> upgradeButtonPriceIcon; // the coin beside the price, gone when it is free

    void Set(int value, int max, float seconds, bool affordable);
    void SetPrice(const std::string& price, bool free);

    // "4s", "0.6s": the seconds in the general number format.
    static std::string FormatSeconds(float seconds);
};
