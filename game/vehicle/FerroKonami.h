#pragma once
// The swipe detector that also recognises a secret sequence of swipes and then raises OnKonamiEntered (the
// hub opens the hidden test room with it). It listens while it is enabled and its code is not empty.
#include "game/vehicle/SwipeManager.h"
#include "game/vehicle/SwipeSequence.h"

#include <functional>

namespace FerroSDK
{

class FerroKonami : public SwipeManager
{
public:
    SwipeSequence sequence;
    std::function<void()> OnKonamiEntered;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace FerroSDK
