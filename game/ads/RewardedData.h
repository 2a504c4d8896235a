#pragma once
// The unit identifiers and the pool of one rewarded type. The pool is a stack, newest on top; none until the
// pool routine starts, and again after the pool was cleared.
#include "game/ads/RewardedSingleAdData.h"

#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <vector>

struct RewardedData
{
    using Pool =
        std::stack<std::shared_ptr<RewardedSingleAdData>, std::vector<std::shared_ptr<RewardedSingleAdData>>>;

    std::string androidAdUnitId;
    std::string iOSAdUnitId;
    std::string usedAdUnitId;
    std::optional<Pool> adReadyCollection = Pool();
};
