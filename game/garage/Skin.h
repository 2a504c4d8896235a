#pragma once
// One look of a car: the material put on every renderer of the car and its special part, the picture of its
// button and its price.
#include "engine/render/Material.h"

#include <memory>
#include <string>

struct Skin
{
    std::shared_ptr<engine::Material> material;
    std::string icon; // the name of a picture in the content folder
    int cost = 0;
    bool unlockableWithAd = false;
};
