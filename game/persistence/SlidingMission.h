#pragma once
// Slide a distance, over any number of runs: only the frames in which the car slides count.
#include "game/persistence/MissionBase.h"

class SlidingMission final : public MissionBase
{
public:
    static constexpr Targets k_Targets = {100.0f, 200.0f, 300.0f, 400.0f};

    void Created() override { ChooseTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SLIDING; }
    std::string GetMissionDesc() const override { return DescribeTarget("MISSION_SLIDE"); }
    void RunStart(const RunProgress& run) override { m_PreviousWorldDist = run.worldDistance; }
    void Update(const RunProgress& run) override
    {
        if (run.isSliding)
        {
            progress += run.worldDistance - m_PreviousWorldDist;
        }
        m_PreviousWorldDist = run.worldDistance;
    }

    float previousWorldDistance() const { return m_PreviousWorldDist; }

private:
    float m_PreviousWorldDist = 0.0f; // the run's distance at the last look
};
