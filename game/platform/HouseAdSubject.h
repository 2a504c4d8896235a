#pragma once
// What one house ad shows: one of the game's own cars (its name and colour) or zones (its name, sky picture
// and horizon colour), taken from the shipped catalogues.
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct HouseAdSubject
{
    enum class Kind
    {
        Car,
        Zone,
    };

    Kind kind = Kind::Car;
    std::string name;
    glm::vec4 color{1.0f};
    // A zone's sky picture under the content folder; empty for a car.
    std::string picture;

    // The cars of the car catalogue, then the zones of the track catalogue that have a sky picture. Either
    // list is empty while its catalogue is not loaded.
    static std::vector<HouseAdSubject> FromCatalogues();
};
