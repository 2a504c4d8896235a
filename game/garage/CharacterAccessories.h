#pragma once
// On an accessory object of a driver template: what it is called, what it costs and whether it is a
// whole-body skin. The player's owned accessories are keyed "<driver>:<accessoryName>".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

class CharacterAccessories : public engine::Component
{
public:
    int UDID = 0;
    std::string accessoryName;
    int cost = 0;
    int premiumCost = 0;
    bool unlockableWithAd = false;
    bool isSpecialSkin = false;
    std::string accessoryIcon; // the name of a picture in the content folder
    std::vector<engine::Ref<engine::GameObject>> linkedExtensions;
};
