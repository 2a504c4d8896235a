#include "game/track/placeholders/CollectablePremiumController.h"

#include "game/persistence/SaveManager.h"
#include "game/vehicle/CharacterInputController.h"

void CollectablePremiumController::Started(CharacterInputController& c)
{
    Collectable::Started(c);
    SaveManager::Create();
    SaveManager::instance()->playerData.premium += 1;
    c.SetPremium(c.premium() + 1);
}
