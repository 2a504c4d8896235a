/*
 * Pairs the statuses of a rewarded ad with a table of their names and a test for the final ones.
 * The ad's callbacks write these values to its record, and the pool routine and the callers of
 * ShowAd poll them.
 */
#pragma once
// Where one rewarded ad is in its life. ShowFailed, UserEarnedReward and Closed are final: callers wait for
// one of them.
#include "game/util/StringValue.h"

// The numbers give no order of progress: 3 is final but 4 and 5 are not, so use IsFinalStatus
// rather than comparing values.
enum class RewardedAdStatus
{
    Requested = -1,
    LoadFailed = 0,
    LoadSucceeded = 1,
    Opening = 2,
    ShowFailed = 3,
    PaidEvent = 4,
    RecordImpression = 5,
    UserEarnedReward = 6,
    Closed = 7,
};

// Written by hand, so a new status needs its own row here.
template <> struct EnumMembers<RewardedAdStatus>
{
    static constexpr EnumMember<RewardedAdStatus> list[] = {
        {RewardedAdStatus::Requested, "Requested"},
        {RewardedAdStatus::LoadFailed, "LoadFailed"},
        {RewardedAdStatus::LoadSucceeded, "LoadSucceeded"},
        {RewardedAdStatus::Opening, "Opening"},
        {RewardedAdStatus::ShowFailed, "ShowFailed"},
        {RewardedAdStatus::PaidEvent, "PaidEvent"},
        {RewardedAdStatus::RecordImpression, "RecordImpression"},
        {RewardedAdStatus::UserEarnedReward, "UserEarnedReward"},
        {RewardedAdStatus::Closed, "Closed"},
    };
};

// LoadFailed is not counted, although it ends a load: such a record never enters the pool, so no
// caller of ShowAd waits on it.
inline bool IsFinalStatus(RewardedAdStatus status)
{
    return status == RewardedAdStatus::ShowFailed || status == RewardedAdStatus::UserEarnedReward ||
           status == RewardedAdStatus::Closed;
}
