#pragma once
// On each driver template: the catalogue data of the driver (its name is the key) and its accessories by
// number.
#include "engine/core/Component.h"
#include "game/garage/CharacterAccessories.h"

#include <string>
#include <vector>

class Character : public engine::Component
{
public:
    std::string characterName;
    int cost = 0;
    int premiumCost = 0;
    std::string icon; // the name of a picture in the content folder
    std::vector<engine::Ref<CharacterAccessories>> accessories;
};
