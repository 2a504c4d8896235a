/*
 * Follows the game manager to its top state and on to that state's loading cover; a missing link
 * answers false, while a missing cover counts as lifted.
 */
#include "app/FirstInteractiveScreen.h"

#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"

bool FirstInteractiveScreen::IsShown()
{
    const GameManager* machine = GameManager::instance();
    const auto* hub = machine != nullptr ? dynamic_cast<const LoadoutState*>(machine->topState()) : nullptr;
    if (hub == nullptr || !hub->isRunButtonPressable())
    {
        return false;
    }
    const LoadingScreen* cover = hub->loadingScreen.Get();
    return cover == nullptr || !cover->catchesInput();
}
