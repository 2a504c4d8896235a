// The content bundle loader, with the engine's and the game's factories: any bytes as a bundle file.
#include "FuzzFolder.h"

#include "engine/assets/AssetBundleLoader.h"
#include "engine/assets/EngineComponentFactories.h"
#include "game/garage/GarageAssetFactories.h"
#include "game/track/loading/TrackAssetFactories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = []
    {
        engine::EngineComponentFactories::Register();
        TrackAssetFactories::Register();
        GarageAssetFactories::Register();
        return true;
    }();
    (void)registered;
    FuzzFolder::WriteInput("fuzz.json", data, size);
    engine::AssetBundleLoader::Load(FuzzFolder::Path(), "fuzz");
    return 0;
}
