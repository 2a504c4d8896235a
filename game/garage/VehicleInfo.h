#pragma once
// One car of the catalogue: its template, prices, skins, the price of its special part and what owning it
// adds to the score multiplier. `name` keys the player's ownership, upgrades, skins and special part.
#include "game/garage/Skin.h"

#include <string>
#include <vector>

class Vehicle;

struct VehicleInfo
{
    std::string name;
    Vehicle* vehicle = nullptr;
    int cost = 0;
    int premiumCost = 0;
    Skin defaultSkin;
    std::vector<Skin> purchasableSkins;
    int vehicleAccessorycost = 0;
    int vehicleAccessorypremiumCost = 0;
    int multiplier = 0;
};
