/*
 * Pays out a big coin's value as soon as it starts.
 */
#include "game/track/placeholders/CollectableFatCoinController.h"

void CollectableFatCoinController::Started(CharacterInputController& c)
{
    Collectable::Started(c);
    PayCoins(c, coinValue);
}
