#pragma once
// Pick up a number of coins, over any number of runs.
#include "game/persistence/MissionBase.h"

class PickupMission final : public MissionBase
{
public:
    static constexpr Targets k_Targets = {100.0f, 200.0f, 300.0f, 500.0f};

    int previousCoinAmount = 0; // the run's coin count at the last look

    void Created() override { ChooseTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::PICKUP; }
    std::string GetMissionDesc() const override { return DescribeTarget("MISSION_COIN"); }
    void RunStart(const RunProgress&) override { previousCoinAmount = 0; }
    void Update(const RunProgress& run) override
    {
        progress += static_cast<float>(run.coins - previousCoinAmount);
        previousCoinAmount = run.coins;
    }
};
