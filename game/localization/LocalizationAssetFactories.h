#pragma once
// Teaches the asset loader the localized label, so a screen layout in content can localize a label by key:
// {"component": "LocalizationElementController", "localizationKey": "QUIT_TITLE", "targetFormat": "TEXT",
//  "concatPlaceholder": false} (content/README.md shows the format).
class LocalizationAssetFactories
{
public:
    // Safe to call more than once.
    static void Register();
};
