#pragma once
// One cell of the dressing room's list: what it shows and the accessory it stands for.
#include <glm/glm.hpp>

enum class CELL_TYPE
{
    NONE,
    SKIN,
};

struct CellDto
{
    glm::vec4 sprite{1.0f}; // the swatch shown: the accessory's own colour
    CELL_TYPE cellType = CELL_TYPE::NONE;
    int accessoryUDID = 0;
};
