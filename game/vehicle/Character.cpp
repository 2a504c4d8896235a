#include "game/vehicle/Character.h"

void Character::Start() {}
void Character::SetupAccesory(int) {}
void Character::RefreshAccesory(int) {}
void Character::SetCharacterRace() {}
void Character::SetupVehicle() {}
void Character::SetupVehicle(int) {}
