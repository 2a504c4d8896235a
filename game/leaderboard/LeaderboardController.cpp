/*
 * Shows the rivals and the player's best score as a ranked list and closes the board again. Start
 * binds the close button, builds the rows and puts a back action on the shared stack; Build merges
 * the player into the rivals, hands out medals, places the rows and starts the scroll to the
 * player's row. Both the button and the back action lead to CloseScene, which does its work behind
 * the transition curtain. m_PushedBackAction records whether the back action is still on the
 * stack, so that CloseScene and OnDestroy remove it only once between them.
 */
#include "game/leaderboard/LeaderboardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenLayout.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/util/ScrollRectExtensions.h"

#include <algorithm>
#include <string>

namespace
{
// The hub, when it is the state on top: it shows again once the board has gone.
void RefreshHub()
{
    GameManager* manager = GameManager::instance();
    auto* hub = manager != nullptr ? dynamic_cast<LoadoutState*>(manager->topState()) : nullptr;
    if (hub == nullptr)
    {
        return;
    }
    // The hub is refreshed first, so the listeners run against its updated state.
    hub->Refresh();
    for (const std::function<void()>& listener : LoadoutState::menuWillRegainFocus)
    {
        listener();
    }
}
} // namespace

// Expects scores from highest to lowest and answers a place counted from 0. With 900, 500, 200 a
// best of 500 gives 1, so a tie puts the player above the rival; a best of 100 gives -1, meaning
// no place on the board.
int LeaderboardController::PlayerPlace(const std::vector<int>& scores, int best)
{
    const auto reached =
        std::find_if(scores.begin(), scores.end(), [best](int score) { return score <= best; });
    return reached != scores.end() ? static_cast<int>(reached - scores.begin()) : -1;
}

void LeaderboardController::Start()
{
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        layout->Bind("Close", [this] { CloseScene(); });
    }
    Build();
    // The action stack is shared and can outlive this board, so the action holds a Ref and does
    // nothing once the board is gone.
    UINavigationController::actionStack.AddAction(
        [self = engine::Ref<LeaderboardController>(this)]
        {
            if (LeaderboardController* board = self.Get())
            {
                board->CloseScene();
            }
        });
    m_PushedBackAction = true;
}

void LeaderboardController::Build()
{
    const SaveManager* save = SaveManager::instance();
    const int best = save != nullptr ? save->GetHighestScore() : 0;
    ScreenWidgets::SetText(bestScore, std::to_string(best));
    if (leaderboardDatabase == nullptr || entryTemplate.Get() == nullptr || container.Get() == nullptr)
    {
        return;
    }
    const std::vector<LeaderboardEntry>& entries = leaderboardDatabase->leaderboardEntries;
    std::vector<int> scores;
    // The table runs from weakest to strongest, so walking it backwards gives the descending order
    // PlayerPlace needs.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        scores.push_back(entry->record);
    }
    const int playerPlace = playerEntryTemplate.Get() != nullptr ? PlayerPlace(scores, best) : -1;
    // As many rows as rivals: the player's row takes a place, so the weakest rival drops off the bottom.
    auto rival = entries.rbegin();
    // With rivals 900, 500, 200 and a best of 600, the rows are 900, the player, 500. The player's
    // turn does not advance `rival`, so 500 follows at the next place.
    for (int place = 0; place < static_cast<int>(entries.size()); ++place)
    {
        if (place == playerPlace)
        {
            m_PlayerRow = AddRow(*playerEntryTemplate.Get(), place);
            m_PlayerRow->SetScore(best);
            continue;
        }
        AddRivalRow(*rival, place);
        ++rival;
    }
    // Rows were added from the top place down, so medal 0 goes to first place, whether rival or
    // player. The loop ends with the shorter of the two lists.
    for (size_t i = 0; i < medals.size() && i < m_Rows.size(); ++i)
    {
        m_Rows[i]->SetMedal(medals[i]);
    }
    PlaceRows();
    if (m_PlayerRow)
    {
        StartCoroutine(ScrollToPlayerRow(m_PlayerRow));
    }
}

void LeaderboardController::AddRivalRow(const LeaderboardEntry& rival, int place)
{
    LeaderboardEntryPanel* row = AddRow(*entryTemplate.Get(), place);
    ScreenWidgets::SetText(row->name, rival.playerName);
    if (engine::Image* icon = row->icon.Get())
    {
        icon->SetSprite(rival.sprite);
    }
    row->SetScore(rival.record);
}

LeaderboardEntryPanel* LeaderboardController::AddRow(const LeaderboardEntryPanel& rowTemplate, int place)
{
    LeaderboardEntryPanel* row = engine::Instantiate(rowTemplate, &container->transform());
    // Makes the copy visible even if the template is kept inactive in the layout.
    row->gameObject().SetActive(true);
    // Places count from 0 inside the code and from 1 on screen.
    row->SetPosition(place + 1);
    m_Rows.emplace_back(row);
    return row;
}

// Rows hang from the top of the list, one under the other, with the spacing around each; the list is as tall
// as they are.
void LeaderboardController::PlaceRows() const
{
    // With a spacing of 10 and two rows 100 tall, the rows sit at -10 and -120 and the list
    // becomes 230 tall.
    float top = rowSpacing;
    for (const engine::Ref<LeaderboardEntryPanel>& row : m_Rows)
    {
        engine::RectTransform& rect = engine::RectTransform::Require(row->gameObject());
        rect.SetAnchoredPosition(glm::vec2(rect.anchoredPosition().x, -top));
        top += rect.sizeDelta().y + rowSpacing;
    }
    engine::RectTransform* list = container.Get();
    list->SetSizeDelta(glm::vec2(list->sizeDelta().x, top));
}

engine::Routine LeaderboardController::ScrollToPlayerRow(engine::Ref<LeaderboardEntryPanel> row)
{
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || row.Get() == nullptr)
    {
        co_return;
    }
    // Movement is clamped while the list jumps to the player's row and turns elastic again at the
    // end of the frame.
    scroll->SetMovementType(engine::MovementType::Clamped);
    const glm::vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(
        *scroll, engine::RectTransform::Require(row->gameObject()));
    container->transform().SetLocalPosition(glm::vec3(snap, 0.0f));
    co_await engine::WaitForEndOfFrame();
    scroll->SetMovementType(engine::MovementType::Elastic);
}

void LeaderboardController::CloseScene()
{
    TransitionScreen* curtain = TransitionScreen::Instance();
    // A close asked for while the opening's curtain still fades is refused, not lost: it can be asked again.
    if (m_Closing || curtain->isTransitionScreenActive)
    {
        return;
    }
    // Set before the curtain starts, so a second press cannot start another close.
    m_Closing = true;
    curtain->TurnOn(
        [self = engine::Ref<LeaderboardController>(this)]
        {
            // Runs as the curtain's callback. The board may be destroyed along with its scene, so
            // it is reached through the Ref afterwards; if it is already gone, OnDestroy has taken
            // the back action off.
            engine::SceneManager::UnloadSceneAsync(leaderboardScene);
            RefreshHub();
            if (LeaderboardController* board = self.Get(); board != nullptr && board->m_PushedBackAction)
            {
                UINavigationController::actionStack.RemoveLastAction();
                board->m_PushedBackAction = false;
            }
            TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        });
}

void LeaderboardController::OnDestroy()
{
    // Covers a board destroyed without its close having removed the action, which would otherwise
    // leave a dead entry on the shared stack.
    if (m_PushedBackAction)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
}
