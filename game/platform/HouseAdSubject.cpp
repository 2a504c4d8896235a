/*
 * Gathers everything a house ad can show into one list, cars first and then zones. The list is
 * built anew on each call, so it follows what the catalogues hold at that moment.
 */
#include "game/platform/HouseAdSubject.h"

#include "engine/platform/Application.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/track/catalogue/ThemeDatabase.h"

#include <filesystem>

namespace
{
void AddCars(std::vector<HouseAdSubject>& subjects)
{
    const VehicleDatabaseHandler& cars = *VehicleDatabaseHandler::Instance();
    for (int i = 0; i < cars.vehicleCount(); ++i)
    {
        const Skin& skin = cars.GetDefaultSkin(i);
        // A skin without a material falls back to white. The picture stays empty, as a car is
        // drawn from tinted layers.
        subjects.push_back({HouseAdSubject::Kind::Car, cars.GetVehicleName(i),
                            skin.material ? skin.material->color() : glm::vec4(1.0f), ""});
    }
}

void AddZones(std::vector<HouseAdSubject>& subjects)
{
    if (!ThemeDatabase::Instance()->isLoaded)
    {
        return;
    }
    const std::filesystem::path content(engine::Application::streamingAssetsPath());
    // Zones are counted up to the first missing index, so they must be numbered without gaps.
    for (int i = 0; ThemeDatabase::HasZone(i); ++i)
    {
        const ThemeZone& zone = ThemeDatabase::GetZone(i);
        const std::string picture = "skies/" + zone.name + ".png";
        std::error_code error;
        // With an error code a failed check doesn't throw; the zone is just left out. The stored
        // path stays relative, and the card puts the content folder in front.
        if (std::filesystem::exists(content / picture, error))
        {
            subjects.push_back({HouseAdSubject::Kind::Zone, zone.name, zone.fogColor, picture});
        }
    }
}
} // namespace

std::vector<HouseAdSubject> HouseAdSubject::FromCatalogues()
{
    std::vector<HouseAdSubject> subjects;
    AddCars(subjects);
    AddZones(subjects);
    return subjects;
}
