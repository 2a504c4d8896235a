/*
 * Polls the saved coin and premium counts every frame and shows them in two labels. The add button
 * is bound in Awake through the enclosing layout and opens the store of the LoadoutState.
 */
#include "game/ui/CoinsAndGemsTopBarController.h"

#include "engine/ui/ScreenLayout.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/persistence/SaveManager.h"
#include "game/shop/Shop.h"
#include "game/ui/ScreenWidgets.h"

#include <string>

namespace
{
// `shown` is the caller's own record of the last number, so the string is built only on a change.
void Follow(const engine::Ref<engine::Text>& label, int value, int& shown)
{
    if (value != shown)
    {
        shown = value;
        ScreenWidgets::SetText(label, std::to_string(value));
    }
}
} // namespace

void CoinsAndGemsTopBarController::Awake()
{
    if (engine::ScreenLayout* layout = GetComponentInParent<engine::ScreenLayout>())
    {
        layout->Bind("AddCurrency", [this] { AddButtonCallback(); });
    }
}

void CoinsAndGemsTopBarController::Update()
{
    const SaveManager* save = SaveManager::instance();
    if (save == nullptr)
    {
        return;
    }
    Follow(coinsLabel, save->playerData.coins, m_CurrentCoinValue);
    Follow(gemsLabel, save->playerData.premium, m_CurrentGemValue);
}

void CoinsAndGemsTopBarController::AddButtonCallback()
{
    // With the shop already active there is nothing to open.
    if (Shop::isActive)
    {
        return;
    }
    GameManager* manager = GameManager::instance();
    // A missing manager, or a state that is absent or of another type, gives null, and the tap
    // does nothing.
    if (auto* hub = manager != nullptr ? dynamic_cast<LoadoutState*>(manager->FindState(LoadoutState::k_Name))
                                       : nullptr)
    {
        hub->OpenStore();
    }
}
