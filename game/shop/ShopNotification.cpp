/*
 * Copies the state of the free coins' countdown onto a marker image.
 */
#include "game/shop/ShopNotification.h"

#include "engine/core/GameObject.h"
#include "game/persistence/SaveManager.h"
#include "game/shop/DailyFreeCoinShop.h"

void ShopNotification::FixedUpdate()
{
    engine::Image* image = notification.Get();
    // Without an image or a player record the marker is left as it was.
    if (image == nullptr || SaveManager::instance() == nullptr)
    {
        return;
    }
    image->gameObject().SetActive(DailyFreeCoinShop::IsCountdownEnded());
}
