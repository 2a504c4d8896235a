#pragma once
// The scenes of the garage and customisation screens, each built from its screen layout.
class GarageScenes
{
public:
    static void RegisterAll();
};
