/*
 * Shows the save record's missions row by row and lets complete ones be claimed. Open and Close
 * are paired through m_Open, which also guards the panel's entry on the back-action stack; a claim
 * goes to the save manager, and the rows are then refilled from the record. Closing hands control
 * back to the results screen if that is on top, otherwise to the menu's focus listeners.
 */
#include "game/ui/MissionUI.h"

#include "engine/ui/ScreenLayout.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/LoadoutState.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"

#include <algorithm>
#include <cmath>

void MissionUI::Start()
{
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        for (size_t row = 0; row < rows.size(); ++row)
        {
            layout->Bind("Claim" + std::to_string(row + 1), [this, row] { Claim(row); });
        }
        layout->Bind("Close", [this] { Close(); });
    }
}

void MissionUI::Open()
{
    gameObject().SetActive(true);
    ScreenWidgets::Show(panel, true);
    // A repeated Open refreshes the rows but adds no second back action, which a single Close
    // would leave behind.
    if (!m_Open)
    {
        UINavigationController::actionStack.AddAction([this] { Close(); });
    }
    m_Open = true;
    SaveManager::instance()->CheckMissionsCount();
    FillRows();
}

void MissionUI::FillRows() const
{
    const auto& missions = SaveManager::instance()->playerData.MissionBaseList.missions;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const MissionBase* mission = i < missions.size() ? missions[i].get() : nullptr;
        const Row& row = rows[i];
        if (mission == nullptr)
        {
            ScreenWidgets::Show(row.claimButton, false);
            continue;
        }
        ScreenWidgets::SetText(row.description, mission->GetMissionDesc());
        // Progress is capped and rounded down: 3.9 of 10 shows "3 / 10", and 12.5 of 10 shows "10
        // / 10".
        const int done = static_cast<int>(std::floor(std::min(mission->progress, mission->max)));
        ScreenWidgets::SetText(row.progress,
                               std::to_string(done) + " / " + std::to_string(static_cast<int>(mission->max)));
        ScreenWidgets::SetText(row.reward, std::to_string(mission->reward));
        ScreenWidgets::Show(row.claimButton, mission->isComplete());
    }
}

void MissionUI::Claim(size_t row)
{
    SaveManager& save = *SaveManager::instance();
    // The bounds test must stay first, since it protects the indexing after the ||.
    if (row >= save.playerData.MissionBaseList.missions.size() ||
        !save.playerData.MissionBaseList.missions[row]->isComplete())
    {
        return;
    }
    save.ClaimMission(*save.playerData.MissionBaseList.missions[row]);
    FillRows();
}

void MissionUI::Close()
{
    if (!m_Open)
    {
        return;
    }
    // Cleared before anything else, so a second Close returns above and does not remove another
    // screen's back action.
    m_Open = false;
    UINavigationController::actionStack.RemoveLastAction();
    gameObject().SetActive(false);
    GameManager* machine = GameManager::instance();
    AState* top = machine != nullptr ? machine->topState() : nullptr;
    if (GameOverState* results = gameOverState.Get(); results != nullptr && top == results)
    {
        results->GameOverAnimations();
        return;
    }
    for (const std::function<void()>& listener : LoadoutState::menuWillRegainFocus)
    {
        listener();
    }
}
