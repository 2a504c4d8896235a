#pragma once
// The sky picture behind the world, shown when a run starts and when the car enters a zone. A zone's sky is
// content: the zone names its picture in the content's "skies" folder; the four pictures of the shipped
// zones are the scene's. The sky is the scene's skybox material; this manager owns the picture it shows.
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/persistence/Singleton.h"

#include <map>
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
    // Whether the sky is one of the four pictures ("tutorial" shows the toy one), and the content's picture
    // file of any other.
    static bool IsScenePicture(std::string_view sky);
    static std::string SkyFile(std::string_view sky);

    // The sky of the catalogue's zone of that name (its `sky`, else its name): one of the four pictures when
    // the sky is "tutorial", "toy", "space", "beach" or "japan", else "skies/<sky>.png" of the content, else
    // the first picture.
    void SetSkyByZoneType(const std::string& zoneName);
    void SetSkyTexture(std::shared_ptr<engine::Texture> texture);

protected:
    void OnSingletonAwake() override;
    void OnEnable() override;

private:
    void ShowEntry(int index, std::string_view reason);
    // The content's picture of that sky, loaded once; null (logged once) when there is none.
    std::shared_ptr<engine::Texture> ContentSky(const std::string& sky);

    std::map<std::string, std::shared_ptr<engine::Texture>> m_ContentSkies;
};
