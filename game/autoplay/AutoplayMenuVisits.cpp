/*
 * Registers the screens with the planner and clears popups in the middle of other visits. Both
 * uses share one popup description, so its scene and button order are set in one place.
 */
#include "game/autoplay/AutoplayMenuVisits.h"

#include "engine/core/SceneManager.h"
#include "game/autoplay/AutoplayGarageVisit.h"
#include "game/autoplay/AutoplayMenuPlanner.h"
#include "game/autoplay/AutoplayRewardVisits.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/dressing/DressingRoom.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/Scenes.h"
#include "game/leaderboard/LeaderboardController.h"
#include "game/util/ExtensionMethods.h"

#include <memory>

namespace
{
AutoplayScreenVisit::Screen Popup()
{
    // The notice's only button, the unlock's, and the "no" of a question.
    return {"popup",
            ExtensionMethods::GetName(Scenes::CustomizablePopup),
            "",
            {"SingleButton1", "UnlockButton", "DoubleButton1"}};
}

// For screens with nothing to do on them: the base Act ends at once, so the visit only opens and
// closes.
std::shared_ptr<AutoplayMenuVisit> Look(AutoplayScreenVisit::Screen screen)
{
    return std::make_shared<AutoplayScreenVisit>(std::move(screen));
}
} // namespace

void AutoplayMenuVisits::AddAll(AutoplayMenuPlanner& planner)
{
    // The planner checks for open screens in this order, so a popup is dealt with before the
    // screen it covers.
    planner.Add(Look(Popup()));
    planner.Add(std::make_shared<AutoplayDailyRewardVisit>());
    planner.Add(std::make_shared<AutoplayGarageVisit>());
    planner.Add(std::make_shared<AutoplayShopVisit>());
    planner.Add(Look({"settings", LoadoutState::k_SettingsSceneName, "OpenSettings", {"Close"}}));
    planner.Add(Look(
        {"leaderboard", std::string(LeaderboardController::leaderboardScene), "OpenLeaderboard", {"Close"}}));
    planner.Add(Look({"dressing room", DressingRoom::dressingRoomScene, "OpenDressingRoom", {"Close"}}));
}

bool AutoplayMenuVisits::DismissPopup(AutoplaySession& bot)
{
    const AutoplayScreenVisit::Screen popup = Popup();
    if (!engine::SceneManager::IsSceneLoaded(popup.scene))
    {
        return false;
    }
    for (const std::string& operation : popup.closeOperations)
    {
        if (bot.Tap(AutoplayScreenVisit::Control(popup.scene, operation)))
        {
            break;
        }
    }
    // True even when no button took the tap, so the caller keeps waiting while the popup is up.
    return true;
}
