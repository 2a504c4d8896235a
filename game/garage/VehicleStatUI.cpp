/*
 * Writes a power-up row's values into its widgets: Set handles the duration, bar and upgrade
 * button, SetPrice the price and its icon. The bar and the button are skipped when their
 * references are empty.
 */
#include "game/garage/VehicleStatUI.h"

#include "engine/core/GameObject.h"
#include "game/ui/ScreenWidgets.h"

#include <cmath>
#include <cstdio>

void VehicleStatUI::Set(int value, int max, float seconds, bool affordable)
{
    ScreenWidgets::SetText(valueText, FormatSeconds(seconds));
    if (engine::Image* bar = statBar.Get())
    {
        // 3 bars of 6 fill half; a maximum of 0 gives an empty bar instead of a division by zero.
        bar->SetFillAmount(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f);
        bar->SetColor(value == max ? k_FullColor : k_PartialColor);
    }
    if (engine::Button* button = upgradeButton.Get())
    {
        button->gameObject().SetActive(value != max);
        button->SetInteractable(affordable);
    }
}

void VehicleStatUI::SetPrice(const std::string& price, bool free)
{
    ScreenWidgets::SetText(upgradeButtonPrice, price);
    ScreenWidgets::Show(upgradeButtonPriceIcon, !free);
}

std::string VehicleStatUI::FormatSeconds(float seconds)
{
    // Rounded to hundredths so that 3 bars of 0.3 s read 0.9, not the float's 0.90000004.
    char text[32];
    std::snprintf(text, sizeof text, "%gs", std::round(static_cast<double>(seconds) * 100.0) / 100.0);
    return text;
}
