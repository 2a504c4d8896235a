#pragma once
// The driver template's component is the driver model itself, which lives with the vehicle code; the
// catalogue reads and fills its catalogue fields.
#include "game/vehicle/Character.h"
