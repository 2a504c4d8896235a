/*
 * Listens for the swipe sequence while enabled; a callback assigned after enabling still gets
 * called.
 */
#include "game/vehicle/FerroKonami.h"

namespace FerroSDK
{

void FerroKonami::OnEnable()
{
    sequence.Listen(
        [this]
        {
            if (OnKonamiEntered)
            {
                OnKonamiEntered();
            }
        });
}

void FerroKonami::OnDisable()
{
    sequence.StopListening();
}

} // namespace FerroSDK
