#pragma once
// A car's power-up statistics: the upgrade bars it starts with and the most it can have, per power-up.
#include <string>

struct VehicleStats
{
    static constexpr float BAR_CONSUMABLE_VALUE = 2.0f; // seconds per bar: magnet, invincibility, multiplier
    static constexpr float BAR_BOOST_VALUE = 0.3f;      // seconds per bar: boost
    static constexpr int STAT_UPDATE_COST = 600;        // coins for one bought bar

    std::string uniqueId;
    int initialCoinMagnetBars = 0;
    int totalCoinMagnetBars = 0;
    int initialInvincibilityBars = 0;
    int totalInvincibilityBars = 0;
    int initialMultiplierBars = 0;
    int totalMultiplierBars = 0;
    int initialBoostBars = 0;
    int totalBoostBars = 0;

    int GetStatUpdateCost() const { return STAT_UPDATE_COST; }
    float GetCoinMagnetDuration() const
    {
        return static_cast<float>(initialCoinMagnetBars) * BAR_CONSUMABLE_VALUE;
    }
    float GetInvincibilityDuration() const
    {
        return static_cast<float>(initialInvincibilityBars) * BAR_CONSUMABLE_VALUE;
    }
    float GetMultiplierDuration() const
    {
        return static_cast<float>(initialMultiplierBars) * BAR_CONSUMABLE_VALUE;
    }
    float GetBoostDuration() const { return static_cast<float>(initialBoostBars) * BAR_BOOST_VALUE; }
};
