#pragma once
// Points the asset bundle manager at the game's bundles ("<streaming assets>/AssetBundles/<platform>/") and
// registers the content factories of the track, the garage and the localization; idempotent.
class AssetBundleSetup
{
public:
    static void Prepare();
};
