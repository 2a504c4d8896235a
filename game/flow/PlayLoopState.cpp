/*
 * Drives runs one after another with two flags: m_Started is set by the first run and stays set,
 * and m_Finished marks the pause between a run's end and the next start. Tick first waits for
 * content, then ticks power-ups and watches the car's lives, and after the end waits for the delay
 * and a press. StartRun and EndRun are the only places that change the flags, and StopRun ends a
 * run through the same EndRun. The counters and the countdown are refreshed from the track and car
 * after that, whichever phase the run is in.
 */
#include "game/flow/PlayLoopState.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicPlayer.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <array>
#include <cmath>

namespace
{
constexpr const char* k_LoadingMessage = "Loading...";
constexpr const char* k_MissingTrackMessage = "The track could not be loaded";
constexpr const char* k_RestartMessage = "Tap or press a key to drive again!";
constexpr std::array k_RestartKeys = {engine::KeyCode::Space,     engine::KeyCode::Return,
                                      engine::KeyCode::UpArrow,   engine::KeyCode::DownArrow,
                                      engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow};

// Writes the label only when the value differs from the one last shown, which saves building a
// string and setting the text in every frame.
void SetTextIfChanged(const engine::Ref<engine::Text>& text, int value, int& cached)
{
    if (value == cached)
    {
        return;
    }
    cached = value;
    if (engine::Text* label = text.Get())
    {
        label->SetText(std::to_string(value));
    }
}

// The power-up templates of the theme bundle; the last theme bundle listed is the one the catalogue uses.
ConsumableDatabase* FindConsumableDatabase()
{
    const engine::AssetBundle* themes = nullptr;
    for (const std::string& bundle : engine::AssetBundleManager::GetAllAssetBundles())
    {
        if (bundle.starts_with("themes/"))
        {
            themes = engine::AssetBundleManager::GetLoadedAssetBundle(bundle);
        }
    }
    // The result is null when no theme bundle was found or the asset is of another type, and
    // StartRun then begins without setting the power-up catalogue.
    return themes != nullptr ? dynamic_cast<ConsumableDatabase*>(themes->LoadDataAsset("ConsumableDatabase"))
                             : nullptr;
}
} // namespace

void PlayLoopState::Enter(AState*)
{
    if (engine::GameObject* shown = canvas.Get())
    {
        shown->SetActive(true);
    }
    // The countdown's release starts the stem from its beginning.
    MusicPlayer* music = MusicPlayer::instance();
    if (music != nullptr && (music->GetStem() == nullptr || music->GetStem()->name() != gameTheme))
    {
        music->SetStem(engine::AudioClip::Load(gameTheme));
    }
    ShowMessage(k_LoadingMessage);
}

void PlayLoopState::Exit(AState*)
{
    if (engine::GameObject* shown = canvas.Get())
    {
        shown->SetActive(false);
    }
}

void PlayLoopState::Tick()
{
    TrackManager* track = trackManager.Get();
    CharacterInputController* car = Car();
    if (track == nullptr || car == nullptr)
    {
        return;
    }
    if (!m_Started)
    {
        // Either sign lets the start be tried. StartRun still insists on the theme catalogue, so
        // with only the bundles loaded it is called again in each frame until the catalogue is in.
        if (AssetBundlesDatabaseHandler::IsLoaded() || ThemeDatabase::Instance()->isLoaded)
        {
            StartRun(*track, *car);
        }
        return;
    }
    if (!m_Finished)
    {
        TickPowerUps(*car);
        // The lives are read after the power-ups have ticked, so a change they make to them counts
        // in the same frame.
        if (car->currentLife() <= 0)
        {
            EndRun(*track, *car, false);
        }
    }
    else if (canRestart())
    {
        ShowMessage(k_RestartMessage);
        if (RestartPressed())
        {
            // The old track is ended before StartRun begins it again, with the rerun mark cleared
            // so that this counts as a new run.
            track->SetIsRerun(false);
            track->End();
            StartRun(*track, *car);
        }
    }
    RefreshCounters(*track, *car);
    RefreshCountdown(*track);
}

CharacterInputController* PlayLoopState::Car() const
{
    const TrackManager* track = trackManager.Get();
    return track != nullptr ? track->characterController.Get() : nullptr;
}

// Begins a run, or returns with both flags unchanged when the theme catalogue is missing, so that
// Tick can try again. The lives, the collider and the power-up catalogue are set up before the
// track begins.
void PlayLoopState::StartRun(TrackManager& track, CharacterInputController& car)
{
    if (!ThemeDatabase::Instance()->isLoaded)
    {
        // Tick may come here in every frame while the catalogue is missing; the flag keeps the
        // error to a single log entry.
        if (!m_ReportedMissingContent)
        {
            m_ReportedMissingContent = true;
            engine::Log::Error(
                "PlayLoopState: the bundles are loaded but the track catalogue is not; no run");
            ShowMessage(k_MissingTrackMessage);
        }
        return;
    }
    if (track.consumableDatabase == nullptr)
    {
        // Looked up only while the track has no catalogue, so later runs reuse the one found, and
        // loaded before the track begins.
        if (ConsumableDatabase* database = FindConsumableDatabase())
        {
            track.consumableDatabase = database;
            database->Load();
        }
    }
    car.SetCurrentLife(car.maxLife);
    if (CharacterCollider* collider = car.characterCollider.Get())
    {
        collider->SetEnabled(true);
    }
    track.Begin();
    m_Started = true;
    m_Finished = false;
    m_RunCount += 1;
    m_RunStartedAt = engine::Time::time();
    // Minus one matches no real count, so a new run's zeros are written over the last run's
    // numbers.
    m_CachedCoins = m_CachedPremium = m_CachedScore = -1;
    ShowMessage("");
}

// The single end of a run, by crash or by StopRun. A timed-out run skips the crash display and the
// knock-out effect but is saved and reported in the same way.
void PlayLoopState::EndRun(TrackManager& track, CharacterInputController& car, bool timedOut)
{
    // Set first, so that isRunning is already false for whatever is called from here, including
    // the listener at the end.
    m_Finished = true;
    track.StopMove();
    car.CleanConsumable();
    if (!timedOut)
    {
        car.ShowFinalCrash();
    }
    // The run is over: nothing more is picked up, not even what a magnet was still pulling in.
    if (CharacterCollider* collider = car.characterCollider.Get())
    {
        collider->SetEnabled(false);
        // The final crash shows the knock-out; the next run's start hides it again.
        engine::ParticleSystem* knockOut = collider->koParticle.Get();
        if (knockOut != nullptr && !timedOut)
        {
            knockOut->gameObject().SetActive(true);
        }
    }
    // Measured in unscaled time, so a changed game speed neither stretches nor shortens the wait.
    m_RestartAllowedAt = engine::Time::unscaledTime() + k_RestartDelay;
    // This state stands in for the results screen, which saves what the run paid into the record.
    if (SaveManager* save = SaveManager::instance())
    {
        save->Save();
    }
    if (onRunEnded)
    {
        // The run count was raised when this run began, so it is this run's own number.
        onRunEnded(RunResult{m_RunCount, track.worldDistance(), track.score(), car.coins(), car.premium(),
                             timedOut});
    }
}

void PlayLoopState::StopRun()
{
    TrackManager* track = trackManager.Get();
    CharacterInputController* car = Car();
    if (isRunning() && track != nullptr && car != nullptr)
    {
        EndRun(*track, *car, true);
    }
}

bool PlayLoopState::canRestart() const
{
    return m_Finished && engine::Time::unscaledTime() >= m_RestartAllowedAt;
}

// Zero before the first run. After a run ends the value keeps growing until the next one begins,
// so read it at the end to get a run's length.
double PlayLoopState::runTime() const
{
    return m_Started ? engine::Time::time() - m_RunStartedAt : 0.0;
}

// Works in two passes: all power-ups tick first, then the expired ones are ended and removed. Both
// loops walk the car's own list, so neither Tick nor Ended may add to it or remove from it.
void PlayLoopState::TickPowerUps(CharacterInputController& car) const
{
    auto& running = car.consumables();
    for (const engine::Ref<Collectable>& entry : running)
    {
        if (Collectable* powerUp = entry.Get())
        {
            powerUp->Tick(car);
        }
    }
    // Every power-up whose time ran out in this frame ends in this frame, in list order.
    size_t kept = 0;
    // Kept entries slide forward over the removed ones. With A and C active and B expired, A stays
    // at 0, B is ended and destroyed, C moves from 2 to 1, and the list is cut to two. References
    // that have become empty are dropped too.
    for (size_t i = 0; i < running.size(); ++i)
    {
        Collectable* powerUp = running[i].Get();
        if (powerUp != nullptr && !powerUp->active())
        {
            powerUp->Ended(car);
            engine::Destroy(&powerUp->gameObject());
            continue;
        }
        if (powerUp != nullptr)
        {
            running[kept++] = running[i];
        }
    }
    running.resize(kept);
}

void PlayLoopState::RefreshCounters(const TrackManager& track, const CharacterInputController& car)
{
    SetTextIfChanged(coinText, car.coins(), m_CachedCoins);
    SetTextIfChanged(premiumText, car.premium(), m_CachedPremium);
    SetTextIfChanged(scoreText, track.score(), m_CachedScore);
}

void PlayLoopState::RefreshCountdown(const TrackManager& track) const
{
    engine::Text* text = countdownText.Get();
    if (text == nullptr)
    {
        return;
    }
    const float t = track.timeToStart();
    const bool shown = !m_Finished && t >= 0.0f && t < TrackManager::k_CountdownToStartLength;
    // Hidden by a zero scale rather than by switching the object off, so the label keeps its text.
    text->transform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
    // Below the offset the label keeps its last digit until the countdown is over.
    if (shown && t > track.startingTimeOffset)
    {
        // Rounds up: 2.3 seconds left shows 3, and exactly 2.0 shows 2. The digit is a single
        // character counted from '0', so the countdown must not be longer than nine seconds.
        const int rounded = static_cast<int>(std::ceil(t));
        if (text->text().size() != 1 || text->text()[0] != static_cast<char>('0' + rounded))
        {
            text->SetText(std::string(1, static_cast<char>('0' + rounded)));
        }
    }
}

void PlayLoopState::ShowMessage(const char* message) const
{
    engine::Text* text = messageText.Get();
    // Tick asks for the restart message in every frame of the wait, so an unchanged text is left
    // alone.
    if (text != nullptr && text->text() != message)
    {
        text->SetText(message);
    }
}

bool PlayLoopState::RestartPressed()
{
    for (engine::KeyCode key : k_RestartKeys)
    {
        if (engine::Input::GetKeyDown(key))
        {
            return true;
        }
    }
    for (const engine::Touch& touch : engine::Input::touches())
    {
        // Only a touch that begins in this frame counts; a finger still down from steering does
        // not start a new run.
        if (touch.phase == engine::TouchPhase::Began)
        {
            return true;
        }
    }
    return false;
}
