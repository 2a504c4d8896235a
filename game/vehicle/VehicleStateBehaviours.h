#pragma once
// Makes the car's and the driver's animation state hooks known to animator content by type name:
// "RestartRunning", "SlideBehaviour" and "RandomAnimation". Call before animator controllers load.
class VehicleStateBehaviours
{
public:
    // Safe to call more than once.
    static void Register();
};
