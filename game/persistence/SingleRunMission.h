#pragma once
// Drive a distance in one run; every new run starts it again from 0.
#include "game/persistence/MissionBase.h"

class SingleRunMission final : public MissionBase
{
public:
    static constexpr Targets k_Targets = {1000.0f, 2000.0f, 2500.0f, 3500.0f};

    bool HaveProgressBar() const override { return false; }
    void Created() override { ChooseTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SINGLE_RUN; }
    std::string GetMissionDesc() const override { return DescribeTarget("MISSION_RUN"); }
    void RunStart(const RunProgress&) override { progress = 0.0f; }
    void Update(const RunProgress& run) override { progress = run.worldDistance; }
};
