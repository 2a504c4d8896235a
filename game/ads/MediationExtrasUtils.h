#pragma once
// The first mediation network's consent set-up: the privacy-law consent requirement switched off, and the
// extras every ad request carries, with the network's pre-ad and post-ad popups switched off. Runs once.
#include "game/platform/AdRequest.h"

#include <optional>

class AdsSdk;

class MediationExtrasUtils
{
public:
    static void Initialize(AdsSdk& sdk);
    static bool isInitialized() { return s_IsInitialized; }
    // Absent before Initialize.
    static const std::optional<MediationExtras>& Extras() { return s_Extras; }
    // Forgets the set-up (a new ads SDK, tests).
    static void Reset();

private:
    static inline bool s_IsInitialized = false;
    static inline std::optional<MediationExtras> s_Extras;
};
