#pragma once
// Plays a user-interface sound whenever the button on its object is clicked.
#include "engine/core/Component.h"

#include <string>

class SoundButton : public engine::Component
{
public:
    std::string audioClipName;

protected:
    void Awake() override;
};
