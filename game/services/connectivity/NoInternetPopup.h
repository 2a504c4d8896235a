#pragma once
// Tells the player there is no connection: a single-button popup whose button runs the caller's callback
// (pass CustomizablePopup::DismissPopup to only close it). Does nothing while a popup is open.
#include <functional>

class NoInternetPopup
{
public:
    static void Open(std::function<void()> buttonCallback);
};
