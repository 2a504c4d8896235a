#pragma once
// The back key (Escape, which is also the platform's back button): runs the newest entry of the back-action
// stack in the frame the key goes down.
#include "engine/core/Component.h"

class AndroidNavigation : public engine::Component
{
protected:
    void Update() override;
};
