/*
 * Creates missions by kind and holds what the kinds share: drawing a target with its reward, and
 * describing it through a replaceable text lookup.
 */
#include "game/persistence/MissionBase.h"

#include "engine/core/Random.h"
#include "game/persistence/PickupMission.h"
#include "game/persistence/SingleRunMission.h"
#include "game/persistence/SlidingMission.h"

namespace
{
// The missing-text marker, until the localization installs its lookup.
std::string MissingText(std::string_view, std::string_view)
{
    return "###";
}

// Held in a function so that it is built on first use, whichever code asks first.
MissionBase::TextLookup& Lookup()
{
    static MissionBase::TextLookup lookup = &MissingText;
    return lookup;
}
} // namespace

std::unique_ptr<MissionBase> MissionBase::GetNewMissionFromType(MissionType type)
{
    switch (type)
    {
    case MissionType::SINGLE_RUN:
        return std::make_unique<SingleRunMission>();
    case MissionType::PICKUP:
        return std::make_unique<PickupMission>();
    case MissionType::SLIDING:
        return std::make_unique<SlidingMission>();
    case MissionType::MAX:
        break;
    }
    return nullptr;
}

void MissionBase::SetTextLookup(TextLookup lookup)
{
    // An empty function restores the marker, so Lookup() can be called without a check.
    Lookup() = lookup ? std::move(lookup) : &MissingText;
}

void MissionBase::ChooseTarget(const Targets& targets)
{
    // The index must stay within 0 to 3. For PickupMission, index 2 gives 300 coins to collect and
    // a reward of 75 * 3 = 225.
    const int index = engine::Random::Range(0, k_TargetCount);
    max = targets[static_cast<size_t>(index)];
    reward = COINS_MULTIPLIER * (index + 1);
    progress = 0.0f;
}

std::string MissionBase::DescribeTarget(std::string_view key) const
{
    return Lookup()(key, " " + std::to_string(static_cast<int>(max)));
}
