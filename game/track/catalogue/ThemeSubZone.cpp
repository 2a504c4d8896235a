/*
 * Turns the sub-zone's model lists and weights into pools, then serves random copies of roads and
 * scenery. Roads are drawn evenly; scenery goes through a list that repeats each model index by
 * its weight, and the index drawn picks the pool at the same position. The Init methods must run
 * before the draws, and running them again rebuilds the lists and pools.
 */
#include "game/track/catalogue/ThemeSubZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void ThemeSubZone::InitPools()
{
    InitRoadPools();
    InitEnvironmentPools();
}

void ThemeSubZone::InitRoadPools()
{
    roadPools = Pooler::OnePerModel(roads);
}

void ThemeSubZone::BuildChanceList(const std::vector<int>& weights, std::vector<int>& list)
{
    list.clear();
    for (size_t i = 0; i < weights.size(); ++i)
    {
        // Weights 2, 0, 1 give the list 0, 0, 2, so model 0 comes up two times in three and model
        // 1 never. A weight below 0 also adds nothing.
        for (int copy = 0; copy < weights[i]; ++copy)
        {
            list.push_back(static_cast<int>(i));
        }
    }
}

void ThemeSubZone::InitEnvironmentPools()
{
    BuildChanceList(environmentSize1DecimalChance, environmentSize1ChanceList);
    BuildChanceList(environmentSize2DecimalChance, environmentSize2ChanceList);
    BuildChanceList(environmentSize3DecimalChance, environmentSize3ChanceList);
    environmentPools.clear();
    environmentPools[EnvironmentController::EnvironmentType::Single] = Pooler::OnePerModel(environmentSize1);
    environmentPools[EnvironmentController::EnvironmentType::Double] = Pooler::OnePerModel(environmentSize2);
    environmentPools[EnvironmentController::EnvironmentType::Triple] = Pooler::OnePerModel(environmentSize3);
}

engine::GameObject* ThemeSubZone::GetRandomRoad()
{
    if (roadPools.empty())
    {
        engine::Log::Error("Sub-zone '" + label + "' has no road model");
        return nullptr;
    }
    return roadPools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(roadPools.size())))].Get();
}

const std::vector<int>& ThemeSubZone::ChanceList(EnvironmentController::EnvironmentType type) const
{
    switch (type)
    {
    case EnvironmentController::EnvironmentType::Triple:
        return environmentSize3ChanceList;
    case EnvironmentController::EnvironmentType::Double:
        return environmentSize2ChanceList;
    case EnvironmentController::EnvironmentType::Single:
        break;
    }
    return environmentSize1ChanceList;
}

engine::GameObject* ThemeSubZone::GetRandomEnvironmentByType(EnvironmentController::EnvironmentType type)
{
    const std::vector<int>& chances = ChanceList(type);
    // The list is empty before InitEnvironmentPools has run and also when no weight is above 0.
    if (chances.empty())
    {
        engine::Log::Error("Sub-zone '" + label + "' has no scenery of size " +
                           std::string(EnvironmentController::KindName(type)) + " with a weight above 0");
        return nullptr;
    }
    const int model =
        chances[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(chances.size())))];
    // Any size outside the three falls back to the single-row list, and so to its pools.
    const auto sizeKey = type == EnvironmentController::EnvironmentType::Triple ||
                                 type == EnvironmentController::EnvironmentType::Double
                             ? type
                             : EnvironmentController::EnvironmentType::Single;
    // The index operator adds an empty list if this size has no pools yet, and the check below
    // then returns null.
    std::vector<Pooler>& pools = environmentPools[sizeKey];
    // The weights can outnumber the models: with 3 weights and 2 models, a draw of 2 has no pool.
    if (model >= static_cast<int>(pools.size()))
    {
        engine::Log::Error("Sub-zone '" + label + "': a scenery weight has no model at index " +
                           std::to_string(model));
        return nullptr;
    }
    return pools[static_cast<size_t>(model)].Get();
}
