#pragma once
// The second mediation network's consent set-up: started, told the user has not consented and is
// age-restricted. Runs once.
class AdsSdk;

class MediationConsentUtils
{
public:
    static void Initialize(AdsSdk& sdk);
    static bool isInitialized() { return s_IsInitialized; }
    // Forgets the set-up (a new ads SDK, tests).
    static void Reset() { s_IsInitialized = false; }

private:
    static inline bool s_IsInitialized = false;
};
