/*
 * Lets a test compare a whole ad session with one list of strings: each callback it sets appends a
 * fixed word, while the latest reward and error are kept for checks of their content.
 */
#pragma once
// Records the callbacks a house ad raises, in order, by name.
#include "game/platform/RewardedAd.h"

#include <string>
#include <vector>

struct HouseAdRecorder
{
    std::vector<std::string> events;
    AdReward reward;
    AdError error;

    // The callbacks hold this recorder's address, so it must stay in place and outlive their use.
    // Assigning a new recorder to it empties the record but leaves the callbacks working.
    void Attach(RewardedAd& ad)
    {
        ad.callbacks.onLoaded = [this](const std::string&) { events.push_back("loaded"); };
        ad.callbacks.onFailedToLoad = [this](const AdError& failure)
        {
            error = failure;
            events.push_back("failed to load");
        };
        ad.callbacks.onFailedToShow = [this](const AdError& failure)
        {
            error = failure;
            events.push_back("failed to show");
        };
        ad.callbacks.onOpening = [this](const std::string&) { events.push_back("opening"); };
        ad.callbacks.onImpression = [this](const std::string&) { events.push_back("impression"); };
        ad.callbacks.onPaid = [this](const AdValue&) { events.push_back("paid"); };
        ad.callbacks.onEarnedReward = [this](const AdReward& earned)
        {
            reward = earned;
            events.push_back("earned");
        };
        ad.callbacks.onClosed = [this](const std::string&) { events.push_back("closed"); };
    }
};
