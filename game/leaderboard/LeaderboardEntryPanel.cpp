/*
 * Writes a row's place and score into its labels and keeps both numbers for reading back without
 * parsing text.
 */
#include "game/leaderboard/LeaderboardEntryPanel.h"

#include "game/ui/ScreenWidgets.h"

#include <string>

void LeaderboardEntryPanel::SetPosition(int place)
{
    m_Position = place;
    ScreenWidgets::SetText(position, std::to_string(place));
}

void LeaderboardEntryPanel::SetScore(int value)
{
    m_Score = value;
    ScreenWidgets::SetText(score, std::to_string(value));
}

void LeaderboardEntryPanel::SetMedal(const engine::Sprite& sprite)
{
    // A row without a medal image ignores the call.
    if (engine::Image* image = medal.Get())
    {
        image->SetSprite(sprite);
        image->gameObject().SetActive(true);
    }
}
