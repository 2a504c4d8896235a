/*
 * Grants a skin by name: Redeem finds the first match not yet owned, records it under OwnedKey,
 * puts it on the driver, saves and opens the popup.
 */
#include "game/dressing/HiddenSkinReward.h"

#include "game/flow/SceneUtils.h"
#include "game/flow/Scenes.h"
#include "game/garage/CharacterAccessories.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/CustomizablePopup.h"
#include "game/util/ExtensionMethods.h"
#include "game/vehicle/Character.h"

namespace
{
std::string Localized(LocalizationController::LOCALIZED_STRINGS key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}
} // namespace

std::string HiddenSkinReward::OwnedKey(const Character& character, const CharacterAccessories& accessory)
{
    // A driver "A" with an accessory "B" gives "A:B", so accessories of the same name on two
    // drivers are owned separately. Changing the format would orphan entries already saved.
    return character.characterName + ":" + accessory.accessoryName;
}

bool HiddenSkinReward::Redeem(Character* character, const std::string& skinName,
                              const engine::Sprite& popupUnlockSprite)
{
    SaveManager* save = SaveManager::instance();
    if (character == nullptr || save == nullptr ||
        !SceneUtils::IsSceneLoadedAlone(ExtensionMethods::GetStringValue(Scenes::Main)))
    {
        return false;
    }
    for (size_t number = 0; number < character->accessories.size(); ++number)
    {
        const CharacterAccessories* accessory = character->accessories[number].Get();
        // Owned matches are passed over, so if several accessories share the name, each call earns
        // the next one.
        if (accessory == nullptr || accessory->accessoryName != skinName ||
            save->HasAccessory(OwnedKey(*character, *accessory)))
        {
            continue;
        }
        save->AddAccessory(OwnedKey(*character, *accessory));
        // The accessory in use is stored as its position in the driver's list, not as its key.
        save->playerData.usedAccessory = static_cast<int>(number);
        character->SetupAccesory(static_cast<int>(number));
        // One save after both changes keeps ownership and choice together.
        save->Save();
        ShowUnlockPopup(popupUnlockSprite);
        return true;
    }
    return false;
}

void HiddenSkinReward::ShowUnlockPopup(const engine::Sprite& picture)
{
    CustomizablePopup::UnlockButtonConfiguration unlock;
    unlock.title = Localized(LocalizationController::LOCALIZED_STRINGS::EARNED);
    unlock.unlockButtonText = Localized(LocalizationController::LOCALIZED_STRINGS::OK);
    unlock.unlockSprite = picture;
    unlock.unlockButtonCallback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(unlock));
}
