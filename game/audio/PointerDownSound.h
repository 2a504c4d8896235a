#pragma once
// Plays a user-interface sound when the pointer goes down on its object: on waking it adds itself to the
// first entry of the object's event trigger.
#include "engine/core/Component.h"

#include <string>

class PointerDownSound : public engine::Component
{
public:
    std::string audioClipName;

protected:
    void Awake() override;
};
