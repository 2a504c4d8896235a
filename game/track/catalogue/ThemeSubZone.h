#pragma once
// A sub-zone of a zone: its opening and closing segments, the road models laid under its rows and its
// roadside scenery in three sizes, each scenery model with an integer weight.
#include "engine/core/GameObject.h"
#include "game/track/placeholders/EnvironmentController.h"
#include "game/track/run/Pooler.h"

#include <map>
#include <string>
#include <vector>

class ThemeSubZone
{
public:
    std::string label; // names the sub-zone in messages: "toy/1"
    engine::GameObject* startSegment = nullptr;
    engine::GameObject* endSegment = nullptr;
    std::vector<engine::GameObject*> roads;
    std::vector<engine::GameObject*> environmentSize1;
    std::vector<engine::GameObject*> environmentSize2;
    std::vector<engine::GameObject*> environmentSize3;
    std::vector<int> environmentSize1DecimalChance;
    std::vector<int> environmentSize2DecimalChance;
    std::vector<int> environmentSize3DecimalChance;

    // Builds the road pools, then the weighted draw lists and the scenery pools.
    void InitPools();
    void InitRoadPools();
    void InitEnvironmentPools();

    // New active copies; null (logged) when the sub-zone has nothing to draw from.
    engine::GameObject* GetRandomRoad();
    engine::GameObject* GetRandomEnvironmentByType(EnvironmentController::EnvironmentType type);

    // The weighted draw list of a size: each model index as many times as its weight.
    const std::vector<int>& ChanceList(EnvironmentController::EnvironmentType type) const;

private:
    static void BuildChanceList(const std::vector<int>& weights, std::vector<int>& list);

    std::vector<Pooler> roadPools;
    std::map<EnvironmentController::EnvironmentType, std::vector<Pooler>> environmentPools;
    std::vector<int> environmentSize1ChanceList;
    std::vector<int> environmentSize2ChanceList;
    std::vector<int> environmentSize3ChanceList;
};
