#pragma once
// How the local house-ad SDK behaves, from the settings: how long a load takes, how long the countdown to
// the reward runs, and the share of loads and shows that fail (0 never, 1 always), so the pool's back-off
// and the show-failure path can be seen.
class HouseAdSettings
{
public:
    float loadSeconds = 1.5f;
    float countdownSeconds = 5.0f;
    float loadFailureRate = 0.0f;
    float showFailureRate = 0.0f;

    // "houseAdLoadSeconds", "houseAdCountdownSeconds", "houseAdLoadFailureRate", "houseAdShowFailureRate";
    // a rate outside 0..1 or a negative time is logged and answers its default.
    static HouseAdSettings FromSettings();
};
