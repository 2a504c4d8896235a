#include "game/shop/Shop.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenLayout.h"
#include "game/flow/Scenes.h"
#include "game/persistence/SaveManager.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/util/ExtensionMethods.h"

namespace
{
void Raise(const std::vector<std::function<void()>>& listeners)
{
    for (const std::function<void()>& listener : std::vector(listeners))
    {
        listener();
    }
}
} // namespace

void Shop::Awake()
{
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        layout->Bind("CloseShop", [this] { CloseShop(); });
    }
}

void Shop::Start()
{
    // Without a player record (the layout's check) there is no game to report.
    if (SaveManager::instance() == nullptr)
    {
        return;
    }
    Raise(shopOpened);
    isActive = true;
    UINavigationController::actionStack.AddAction(
        [self = engine::Ref<Shop>(this)]
        {
            if (Shop* screen = self.Get())
            {
                screen->CloseShop();
            }
        });
    AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_SHOP_OPEN);
    CloudAnalyticsManager::Instance()->UpdateProperties();
    // The service takes this event even before it is ready.
    LocalCloudAnalyticsService::LogEvent(CloudAnalyticsManager::EVENT_SHOP_OPENED);
}

void Shop::CloseShop()
{
    // While the curtain is up (the shop still opening, or already closing) the curtain takes no new work: a
    // second close would pop a back entry of the screen below.
    TransitionScreen* curtain = TransitionScreen::Instance();
    if (m_Closing || curtain->isTransitionScreenActive)
    {
        return;
    }
    m_Closing = true;
    curtain->TurnOn(
        [self = engine::Ref<Shop>(this)]
        {
            if (Shop* shop = self.Get())
            {
                shop->FinishClosing();
            }
        });
    CloudAnalyticsManager::Instance()->UpdateProperties();
}

void Shop::FinishClosing()
{
    const std::string popup = ExtensionMethods::GetName(Scenes::CustomizablePopup);
    if (engine::SceneManager::IsSceneLoaded(popup))
    {
        engine::SceneManager::UnloadSceneAsync(popup);
    }
    Raise(shopClosed);
    UINavigationController::actionStack.RemoveLastAction();
    engine::SceneManager::UnloadSceneAsync(shopScene);
    TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
}

void Shop::OnDestroy()
{
    isActive = false;
}
