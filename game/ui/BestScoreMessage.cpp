/*
 * Compares the running score first with the saved best and then with one leaderboard entry after
 * another, showing each success through a single reusable sequence. Awake builds that sequence,
 * Init sets the starting point for a run, and Update does the comparing whenever no message is
 * playing. m_Progression is both the number of rivals passed and the index of the next one, which
 * needs the entries in rising order of record.
 */
#include "game/ui/BestScoreMessage.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/track/run/TrackManager.h"

#include <algorithm>
#include <string>

namespace
{
using Key = LocalizationController::LOCALIZED_STRINGS;

int HighestScore()
{
    const SaveManager* save = SaveManager::instance();
    return save != nullptr ? save->GetHighestScore() : 0;
}

void SetAlpha(engine::Text& text, float alpha)
{
    glm::vec4 color = text.color();
    color.a = alpha;
    text.SetColor(color);
}
} // namespace

void BestScoreMessage::Awake()
{
    engine::Text* text = tmp_text.Get();
    if (text == nullptr)
    {
        return;
    }
    engine::Transform& place = text->transform();
    m_ShowMessage = engine::Tweens::CreateSequence();
    m_ShowMessage
        .Append(engine::TransformTweens::ScaleLocal(place, 1.0f, k_PopTime).SetEase(engine::Ease::OutElastic))
        .AppendInterval(k_ShowTime)
        .Append(engine::Tweens::To<float>([text] { return text->color().a; },
                                          [text](float alpha) { SetAlpha(*text, alpha); }, 0.0f, k_FadeTime)
                    .SetTarget(*text))
        .AppendCallback([this] { ResetText(); })
        .SetAutoKill(false)
        .SetTarget(*this);
    // Held until Announce restarts it; with auto-kill off, the same sequence serves every message.
    m_ShowMessage.Pause();
    ResetText();
}

void BestScoreMessage::Init()
{
    // Stops and hides a message left over from the previous run.
    m_ShowMessage.Pause();
    ResetText();
    const int highest = HighestScore();
    // Without an earlier best there is nothing to beat, so Update goes straight to the
    // leaderboard.
    m_FollowBestScore = highest != 0;
    m_Progression = 0;
    if (leaderboardDatabase != nullptr)
    {
        // Rivals below the saved best count as passed already: with three of ten below it, the
        // next to beat is entry 3.
        m_Progression = static_cast<int>(std::count_if(
            leaderboardDatabase->leaderboardEntries.begin(), leaderboardDatabase->leaderboardEntries.end(),
            [highest](const LeaderboardEntry& entry) { return entry.record < highest; }));
    }
}

int BestScoreMessage::EntryCount() const
{
    return leaderboardDatabase != nullptr ? static_cast<int>(leaderboardDatabase->leaderboardEntries.size())
                                          : 0;
}

void BestScoreMessage::Update()
{
    const TrackManager* track = TrackManager::instance();
    // EntryCount is 0 without a database, so this test also protects the dereference further down.
    if (track == nullptr || m_ShowMessage.isPlaying() || m_Progression >= EntryCount())
    {
        return;
    }
    const LocalizationController* texts = LocalizationController::Instance();
    if (m_FollowBestScore)
    {
        if (track->score() > HighestScore())
        {
            m_FollowBestScore = false;
            Announce(texts->GetLocalizedStringByKey(Key::BEST_SCORE));
        }
        // Places wait until the best score has been beaten and its message has ended.
        return;
    }
    const LeaderboardEntry& next =
        leaderboardDatabase->leaderboardEntries[static_cast<size_t>(m_Progression)];
    if (track->score() > next.record)
    {
        // Taken before the index moves on: ten entries with three passed give place 7.
        const int place = EntryCount() - m_Progression;
        ++m_Progression;
        Announce(std::to_string(place) + "# " + texts->GetLocalizedStringByKey(Key::POSITION));
    }
}

void BestScoreMessage::Announce(const std::string& text)
{
    if (engine::Text* label = tmp_text.Get())
    {
        label->SetText(text);
    }
    m_ShowMessage.Restart();
    SoundManager::Instance()->PlayGameSound("Fanfare", 1.0f);
}

// Hidden (scale 0) and opaque, ready for the next pop.
void BestScoreMessage::ResetText() const
{
    if (engine::Text* text = tmp_text.Get())
    {
        text->transform().SetLocalScale(glm::vec3(0.0f));
        SetAlpha(*text, 1.0f);
    }
}

void BestScoreMessage::OnDestroy()
{
    // The sequence's callbacks hold this object and its label, so it must not outlive them.
    m_ShowMessage.Kill();
}
