#pragma once
// One power-up in a list of the player's stock: its picture and how many are held. The screen that shows
// the list fills both.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ConsumableIcon : public engine::Component
{
public:
    engine::Ref<engine::Text> numberTxt;
    engine::Ref<engine::Image> iconImg;
};
