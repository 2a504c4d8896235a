#pragma once
// A hidden reward of the hub's scenery: what its gesture earns.
class IReward
{
public:
    virtual ~IReward() = default;
    virtual void RedeemReward() = 0;
};
