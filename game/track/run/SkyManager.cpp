/*
 * Picks the picture shown on the skybox material from a zone's name. Four pictures are held in
 * skyTextures by index; the picture of another sky is loaded from the content folder on first use
 * and cached by name. Both routes end in SetSkyTexture, which needs the material that
 * OnSingletonAwake takes from the render settings or creates.
 */
#include "game/track/run/SkyManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSettings.h"
#include "game/track/catalogue/ThemeDatabase.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace
{
// The order is fixed by SkyIndexOf, which returns positions in this list: "beach" is 2 in both.
constexpr std::array<std::string_view, 4> k_SkyFiles = {"toy", "space", "beach", "japan"};
} // namespace

std::string SkyManager::SkyFile(std::string_view sky)
{
    return (std::filesystem::path(engine::Application::streamingAssetsPath()) / "skies" /
            (std::string(sky) + ".png"))
        .string();
}

bool SkyManager::IsScenePicture(std::string_view sky)
{
    // "tutorial" has no entry in the list but counts as a scene picture, which sends it to entry 0
    // without a file lookup.
    return sky == "tutorial" || std::find(k_SkyFiles.begin(), k_SkyFiles.end(), sky) != k_SkyFiles.end();
}

std::vector<std::shared_ptr<engine::Texture>> SkyManager::LoadSkyTextures()
{
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (std::string_view file : k_SkyFiles)
    {
        textures.push_back(engine::Texture::LoadPng(SkyFile(file)));
    }
    return textures;
}

int SkyManager::SkyIndexOf(std::string_view zoneName)
{
    if (zoneName == "space")
    {
        return 1;
    }
    if (zoneName == "beach")
    {
        return 2;
    }
    if (zoneName == "japan")
    {
        return 3;
    }
    return 0;
}

void SkyManager::SetSkyByZoneType(const std::string& zoneName)
{
    const ThemeZone* zone = ThemeDatabase::FindZone(zoneName);
    const std::string& sky = zone != nullptr && !zone->sky.empty() ? zone->sky : zoneName;
    if (!IsScenePicture(sky))
    {
        if (std::shared_ptr<engine::Texture> picture = ContentSky(sky))
        {
            SetSkyTexture(std::move(picture));
            return;
        }
    }
    // A content sky that could not be loaded lands here too: its name is unknown to SkyIndexOf,
    // which answers 0.
    ShowEntry(SkyIndexOf(sky), "zone '" + zoneName + "'");
}

std::shared_ptr<engine::Texture> SkyManager::ContentSky(const std::string& sky)
{
    const auto known = m_ContentSkies.find(sky);
    if (known != m_ContentSkies.end())
    {
        return known->second;
    }
    // The loader names the missing file; the zone then shows the first picture.
    std::shared_ptr<engine::Texture> picture = sky.empty() ? nullptr : engine::Texture::LoadPng(SkyFile(sky));
    // A null result is stored as well, so a missing file is tried once and not again at each entry
    // into the zone.
    m_ContentSkies.emplace(sky, picture);
    return picture;
}

void SkyManager::SetSkyTexture(std::shared_ptr<engine::Texture> texture)
{
    skyMaterial->SetMainTexture(std::move(texture));
    // The skybox may have been replaced (a new scene's settings); the sky object's material is the one shown.
    if (engine::RenderSettings::skybox() != skyMaterial)
    {
        engine::RenderSettings::SetSkybox(skyMaterial);
    }
}

void SkyManager::OnSingletonAwake()
{
    // Pictures set beforehand are kept; loading happens only for an empty list.
    if (skyTextures.empty())
    {
        skyTextures = LoadSkyTextures();
    }
    skyMaterial = engine::RenderSettings::skybox();
    if (!skyMaterial)
    {
        skyMaterial = engine::Material::Create(glm::vec4(1.0f), "Sky");
        skyMaterial->SetLit(false);
        engine::RenderSettings::SetSkybox(skyMaterial);
    }
}

void SkyManager::OnEnable()
{
    if (!skyTextures.empty())
    {
        ShowEntry(0, "start");
    }
}

void SkyManager::ShowEntry(int index, std::string_view reason)
{
    // The cast turns a negative index into a huge one, so the single comparison below rejects both
    // ends of the range. An empty slot is rejected too, and the picture shown before then stays.
    const auto slot = static_cast<size_t>(index);
    if (slot >= skyTextures.size() || !skyTextures[slot])
    {
        engine::Log::Error("SkyManager: no sky picture " + std::to_string(index) + " for " +
                           std::string(reason) + " (" + std::to_string(skyTextures.size()) +
                           " pictures set)");
        return;
    }
    SetSkyTexture(skyTextures[slot]);
}
