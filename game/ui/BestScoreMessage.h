#pragma once
// The run's announcements: the moment the personal best is beaten ("BEST SCORE"), then each leaderboard
// place the score passes ("7# POSITION" on a board of ten). One announcement at a time: it pops up with an
// elastic scale, stays two seconds and fades out; a place passed meanwhile is announced once it has ended.
// The run state calls Init at the start of every fresh run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

class LeaderboardDatabase;

class BestScoreMessage : public engine::Component
{
public:
    static constexpr float k_PopTime = 1.0f;
    static constexpr float k_ShowTime = 2.0f;
    static constexpr float k_FadeTime = 1.0f;

    // Scene values.
    const LeaderboardDatabase* leaderboardDatabase = nullptr;
    engine::Ref<engine::Text> tmp_text;

    void Init();

    // How many rivals the player has passed.
    int progression() const { return m_Progression; }
    bool followBestScore() const { return m_FollowBestScore; }
    bool isShowing() const { return m_ShowMessage.isPlaying(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Announce(const std::string& text);
    void ResetText() const;
    int EntryCount() const;

    int m_Progression = 0;
    bool m_FollowBestScore = false;
    engine::Sequence m_ShowMessage;
};
