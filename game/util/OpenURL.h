#pragma once
// A link behind a button: opens its web address in the user's browser when clicked. Only http and https
// addresses are opened; anything else is refused and logged by the platform.
#include "engine/core/Component.h"

#include <string>

class OpenURL : public engine::Component
{
public:
    std::string websiteAddress;

    // Bound to the button's click.
    void OpenURLOnClick();
};
