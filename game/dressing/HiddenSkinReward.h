#pragma once
// Earning a special skin by a hidden gesture, the same for every reward: the first accessory of the driver
// model named `skinName` that the record does not own yet is added to the record, worn at once and saved,
// and the unlock popup shows. Nothing happens while another screen is loaded over the hub, when no such
// accessory is left, or without a driver model.
#include "engine/ui/Sprite.h"

#include <string>

class Character;
class CharacterAccessories;

class HiddenSkinReward
{
public:
    // True when the skin was earned now.
    static bool Redeem(Character* character, const std::string& skinName,
                       const engine::Sprite& popupUnlockSprite);
    // The record's key of an owned accessory: the driver's name, ":" and the accessory's name.
    static std::string OwnedKey(const Character& character, const CharacterAccessories& accessory);

private:
    static void ShowUnlockPopup(const engine::Sprite& picture);
};
