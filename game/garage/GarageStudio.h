#pragma once
// Where the garage shows its cars as models: a corner of the world far below the roads, with a camera that
// sees only the layer the garage puts its cars on, draws after every other camera and paints the garage's
// background colour behind the car. The garage screen is drawn over it and leaves its middle free, where the
// camera shows the car in the container.
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

class GarageStudio
{
public:
    static constexpr glm::vec3 k_Position{0.0f, -1500.0f,
                                          0.0f}; // clear of the hub's and the dressing room's stages
    static constexpr float k_CameraDepth = 10.0f;
    // The garage's sky blue.
    static constexpr glm::vec4 k_Background{0xBD / 255.0f, 0xE7 / 255.0f, 0xFF / 255.0f, 1.0f};
    // Looking a little down on the car from in front, which puts the car above the middle of the screen,
    // between the car's name and its skins.
    static constexpr glm::vec3 k_CameraOffset{0.0f, 1.62f, -4.62f};
    static constexpr glm::vec3 k_CameraAngles{25.0f, 0.0f, 0.0f};

    // Builds the studio in the scene being built; answers the container for the cars.
    static engine::GameObject& Build(int layer);
};
