// The mission operations of SaveManager.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/persistence/SaveManager.h"
#include "game/util/Saturating.h"

#include <algorithm>

void SaveManager::CheckMissionsCount()
{
    // The loop only adds, so a list already longer than k_MissionCount is left as it is; after a
    // claim leaves one mission, one more is drawn.
    while (playerData.MissionBaseList.missions.size() < static_cast<size_t>(k_MissionCount))
    {
        AddMission();
    }
}

void SaveManager::AddMission()
{
    const auto type = static_cast<MissionType>(engine::Random::Range(0, static_cast<int>(MissionType::MAX)));
    std::unique_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(type);
    // Created runs before the mission joins the list, so no held mission is without its target.
    mission->Created();
    playerData.MissionBaseList.missions.push_back(std::move(mission));
}

void SaveManager::StartRunMissions(const RunProgress& run)
{
    // Call this before the run's first UpdateMissions. A sliding mission takes its starting
    // distance here; with 1500 left from the last run, a first sliding update at 10 would add
    // -1490.
    for (const auto& mission : playerData.MissionBaseList.missions)
    {
        mission->RunStart(run);
    }
}

void SaveManager::UpdateMissions(const RunProgress& run)
{
    for (const auto& mission : playerData.MissionBaseList.missions)
    {
        mission->Update(run);
    }
}

bool SaveManager::AnyMissionComplete() const
{
    const auto& missions = playerData.MissionBaseList.missions;
    return std::any_of(missions.begin(), missions.end(),
                       [](const auto& mission) { return mission->isComplete(); });
}

void SaveManager::ClaimMission(const MissionBase& mission)
{
    auto& missions = playerData.MissionBaseList.missions;
    // Missions are matched by address, so the argument must be the held object itself and not an
    // equal copy.
    const auto found =
        std::find_if(missions.begin(), missions.end(),
                     [&](const std::unique_ptr<MissionBase>& held) { return held.get() == &mission; });
    if (found == missions.end())
    {
        engine::Log::Error("SaveManager.ClaimMission: the mission is not one the player holds");
        return;
    }
    if (!mission.isComplete())
    {
        engine::Log::Error("SaveManager.ClaimMission: a mission can't be claimed before it is complete");
        return;
    }
    // The reward is read before the erase, which destroys the object that the parameter refers to.
    playerData.coins = Saturating::Add(playerData.coins, mission.reward);
    missions.erase(found);
    // The replacement is drawn before saving, so one record holds the coins, the removal and the
    // new mission together.
    CheckMissionsCount();
    Save();
}
