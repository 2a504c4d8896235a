#pragma once
// One row of the leaderboard: its place, the icon, the medal (hidden unless one is given), the name and the
// score. The rival row and the player's row are two templates carrying it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LeaderboardEntryPanel : public engine::Component
{
public:
    engine::Ref<engine::Text> position;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> medal;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> score;

    // The shown place (1 at the top).
    void SetPosition(int place);
    void SetScore(int value);
    void SetMedal(const engine::Sprite& sprite);

    int shownPosition() const { return m_Position; }
    int shownScore() const { return m_Score; }

private:
    int m_Position = 0;
    int m_Score = 0;
};
