#pragma once
// The kinds of rewarded ad the game offers; each has its own pool and unit identifiers.
#include "game/util/StringValue.h"

enum class RewardedType
{
    Type1 = 0,
};

template <> struct EnumMembers<RewardedType>
{
    static constexpr EnumMember<RewardedType> list[] = {
        {RewardedType::Type1, "Type1"},
    };
};
