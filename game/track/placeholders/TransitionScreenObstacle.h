#pragma once
// An obstacle that, when an invincible car drives through it, hides a forced lane change behind a quick
// white flash: the car is put in `lane` while the screen is white. A car that is not invincible just crashes.
#include "game/track/placeholders/Obstacle.h"

class TransitionScreenObstacle : public Obstacle
{
public:
    static constexpr float k_FlashTime = 0.1f;

    int lane = 1;

    void Impact(CharacterCollider& characterCollider) override;
};
