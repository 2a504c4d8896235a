#pragma once
// The privacy decision every start makes before anything is collected: the player is recorded as a child of
// ten (RecordAge), so the start takes the under-16 path (DecideForChild): it stores the child-directed ads
// settings and non-personalised ads, switches the analytics facility on with tracking limited, and reports
// the installation once. Decide does both.
class PrivacyStartup
{
public:
    static constexpr int k_RecordedAge = 10;
    static constexpr const char* FIRST_INSTALL_TRACKED_TAG = "FIRST_INSTALL_TRACKED_TAG";

    static void Decide();
    static void RecordAge();
    // The settings of a player below the age of consent.
    static void DecideForChild(int age);
};
