#pragma once
// The leaderboard screen, scene "Leaderboard", over the hub. It needs no network: the rivals of the data
// asset are listed strongest first, and the player's best score is slotted in at its rank (above a rival
// with the same score), pushing the last rival off so the board keeps its length; a best below every rival
// shows no player row. The top places get the medals, the player's row included, and the list scrolls so
// that the player's row is in view. Its layout is the screen "Leaderboard"; its button carries Close, which
// the back key runs too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LeaderboardEntryPanel.h"

#include <string_view>
#include <vector>

class LeaderboardDatabase;
struct LeaderboardEntry;

class LeaderboardController : public engine::Component
{
public:
    static constexpr std::string_view leaderboardScene = "Leaderboard";

    // Scene values.
    const LeaderboardDatabase* leaderboardDatabase = nullptr;
    engine::Ref<LeaderboardEntryPanel> entryTemplate;
    engine::Ref<LeaderboardEntryPanel> playerEntryTemplate;
    engine::Ref<engine::RectTransform> container;
    std::vector<engine::Sprite> medals;
    engine::Ref<engine::Text> bestScore;
    engine::Ref<engine::ScrollRect> scrollRect;
    // Room between two rows, and above the first and below the last, in canvas units.
    float rowSpacing = 0.0f;

    // The place (from 0) at which a best score enters a board of these scores, strongest first: before the
    // first score it reaches; none when every score is higher.
    static int PlayerPlace(const std::vector<int>& scores, int best);

    // The close button and the back key: behind the curtain, the scene unloads and the hub shows again.
    void CloseScene();

    const std::vector<engine::Ref<LeaderboardEntryPanel>>& rows() const { return m_Rows; }
    // The player's row, or null when the player is off the board.
    LeaderboardEntryPanel* playerRow() const { return m_PlayerRow.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    LeaderboardEntryPanel* AddRow(const LeaderboardEntryPanel& rowTemplate, int place);
    void AddRivalRow(const LeaderboardEntry& rival, int place);
    void PlaceRows() const;
    engine::Routine ScrollToPlayerRow(engine::Ref<LeaderboardEntryPanel> row);

    std::vector<engine::Ref<LeaderboardEntryPanel>> m_Rows;
    engine::Ref<LeaderboardEntryPanel> m_PlayerRow;
    bool m_PushedBackAction = false;
    bool m_Closing = false;
};
