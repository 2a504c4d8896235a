/*
 * Keeps each assist as 0 or 1 in the preferences; one that was never stored reads as off.
 */
#include "game/persistence/PlayAssists.h"

#include "engine/platform/PlayerPrefs.h"

namespace
{
void Store(const char* key, bool on)
{
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    // Saved at each change, so no later call is needed to keep it.
    engine::PlayerPrefs::Save();
}
} // namespace

bool PlayAssists::CalmRoad()
{
    return engine::PlayerPrefs::GetInt(CALM_ROAD_TAG, 0) != 0;
}

void PlayAssists::SetCalmRoad(bool on)
{
    Store(CALM_ROAD_TAG, on);
}

bool PlayAssists::LearnerSpeed()
{
    return engine::PlayerPrefs::GetInt(LEARNER_SPEED_TAG, 0) != 0;
}

void PlayAssists::SetLearnerSpeed(bool on)
{
    Store(LEARNER_SPEED_TAG, on);
}
