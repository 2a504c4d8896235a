/*
 * Leaves the work to ParentalGate, passing both fields on unchanged.
 */
#include "game/util/OpenURL.h"

#include "game/ui/ParentalGate.h"

void OpenURL::OpenURLOnClick()
{
    ParentalGate::OpenLink(settingKey, websiteAddress);
}
