/*
 * Raises two separate gem counts by one, the player record's and the current run's, each with
 * saturating addition so neither can wrap round.
 */
#include "game/track/placeholders/CollectablePremiumController.h"

#include "game/persistence/SaveManager.h"
#include "game/util/Saturating.h"
#include "game/vehicle/CharacterInputController.h"

void CollectablePremiumController::Started(CharacterInputController& c)
{
    Collectable::Started(c);
    SaveManager::Create();
    int32_t& premium = SaveManager::instance()->playerData.premium;
    premium = Saturating::Add(premium, 1);
    c.SetPremium(Saturating::Add(c.premium(), 1));
}
