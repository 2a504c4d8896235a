#include "game/track/run/SkyManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSettings.h"

#include <array>
#include <filesystem>

namespace
{
constexpr std::array<std::string_view, 4> k_SkyFiles = {"toy", "space", "beach", "japan"};
}

std::vector<std::shared_ptr<engine::Texture>> SkyManager::LoadSkyTextures()
{
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "skies";
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (std::string_view file : k_SkyFiles)
    {
        textures.push_back(engine::Texture::LoadPng((folder / (std::string(file) + ".png")).string()));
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
    ShowEntry(SkyIndexOf(zoneName), "zone '" + zoneName + "'");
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
