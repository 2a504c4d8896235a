#pragma once
// A link behind a button: a page of a site whose address is a setting (the product website unless told
// otherwise), opened after a grown-up has passed the parental gate. Only http and https addresses are opened.
#include "engine/core/Component.h"

#include <string>

class OpenURL : public engine::Component
{
public:
    // The page of the site, e.g. "privacy/" (scene data).
    std::string websiteAddress;
    // The setting that holds the site's address.
    std::string settingKey = "websiteUrl";

    // Bound to the button's click.
    void OpenURLOnClick();
};
