#pragma once
// The sky picture behind the world: one picture per zone family, shown when the car enters a zone. The sky
// is the scene's skybox material; this manager owns the picture it shows.
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/persistence/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SkyManager : public Singleton<SkyManager>
{
public:
    // Entry 0 for "tutorial" and "toy" (and any name not listed), 1 "space", 2 "beach", 3 "japan". Left
    // empty, the content's pictures are loaded when the manager wakes.
    std::vector<std::shared_ptr<engine::Texture>> skyTextures;
    std::shared_ptr<engine::Material> skyMaterial;

    // The four pictures from the content's "skies" folder, in the order of skyTextures; a missing file
    // leaves a null entry (logged by the loader).
    static std::vector<std::shared_ptr<engine::Texture>> LoadSkyTextures();
    static int SkyIndexOf(std::string_view zoneName);

    void SetSkyByZoneType(const std::string& zoneName);
    void SetSkyTexture(std::shared_ptr<engine::Texture> texture);

protected:
    void OnSingletonAwake() override;
    void OnEnable() override;

private:
    void ShowEntry(int index, std::string_view reason);
};
