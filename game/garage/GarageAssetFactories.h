#pragma once
// Teaches the asset loader the garage's components (cars, drivers, accessories) and the car catalogue's data
// asset "VehicleDatabase" (content/README.md shows the format).
class GarageAssetFactories
{
public:
    // Safe to call more than once.
    static void Register();
};
