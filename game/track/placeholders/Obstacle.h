#pragma once
// On every object of the obstacle layer: the car's collider calls Impact for each contact, hit or not.
// The base reaction hides the part of the model that the car knocks away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CharacterCollider;

class Obstacle : public engine::Component
{
public:
    engine::Ref<engine::GameObject> obstacleReference;

    virtual void Impact(CharacterCollider& characterCollider);
};
