/*
 * Finds the car catalogue and answers questions about its cars by index or by name. Index lookups
 * go through Info, which logs a bad index and answers with a blank car, so its callers get zero
 * prices and empty lists instead of a null. Name lookups go through FindByName, which answers
 * null, and its callers turn that into a null vehicle or a multiplier of 0. Both reach the
 * catalogue through Database, which prefers the one already held by the handler.
 */
#include "game/garage/VehicleDatabaseHandler.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "game/garage/AssetBundleSetup.h"
#include "game/garage/Vehicle.h"

namespace
{
// Static, so the references handed out by Info and the getters built on it stay valid after the
// call returns.
const VehicleInfo& NoVehicle()
{
    static const VehicleInfo none;
    return none;
}
} // namespace

void VehicleDatabaseHandler::OnSingletonAwake()
{
    // A catalogue assigned beforehand is kept, and the bundle is then not loaded here.
    if (vehicleDatabase == nullptr)
    {
        vehicleDatabase = LoadFromBundle();
    }
}

VehicleDatabase* VehicleDatabaseHandler::LoadFromBundle()
{
    // Has to come before the bundle is requested.
    AssetBundleSetup::Prepare();
    const engine::AssetBundle& bundle = engine::AssetBundleManager::LoadAssetBundleImmediately(k_Bundle);
    // The cast gives null both when the asset is absent and when it is of another type, so one
    // check covers the two cases.
    auto* database = dynamic_cast<VehicleDatabase*>(bundle.LoadDataAsset(k_Asset));
    if (database == nullptr)
    {
        engine::Log::Error(std::string("VehicleDatabaseHandler: bundle '") + k_Bundle + "' holds no " +
                           k_Asset);
    }
    return database;
}

// Being const, this does not store what it loads: while vehicleDatabase is null, each call goes to
// the bundle again.
const VehicleDatabase* VehicleDatabaseHandler::Database() const
{
    return vehicleDatabase != nullptr ? vehicleDatabase : LoadFromBundle();
}

int VehicleDatabaseHandler::vehicleCount() const
{
    const VehicleDatabase* database = Database();
    return database != nullptr ? static_cast<int>(database->vehiclesInfo.size()) : 0;
}

const VehicleInfo& VehicleDatabaseHandler::Info(int i) const
{
    const VehicleDatabase* database = Database();
    if (database == nullptr || i < 0 || i >= static_cast<int>(database->vehiclesInfo.size()))
    {
        // Callers pass catalogue indexes; an empty answer beats reading past the catalogue.
        engine::Log::Error("VehicleDatabaseHandler: no vehicle at index " + std::to_string(i));
        return NoVehicle();
    }
    return database->vehiclesInfo[static_cast<size_t>(i)];
}

// The pointer leads into the catalogue's own vector, so it holds only while that vector is left
// unchanged. A missing catalogue ends in the same error and null as an unknown name.
const VehicleInfo* VehicleDatabaseHandler::FindByName(const std::string& name) const
{
    if (const VehicleDatabase* database = Database())
    {
        for (const VehicleInfo& info : database->vehiclesInfo)
        {
            if (info.name == name)
            {
                return &info;
            }
        }
    }
    engine::Log::Error("VehicleDatabaseHandler: no vehicle found");
    return nullptr;
}

Vehicle* VehicleDatabaseHandler::GetVehicle(int i) const
{
    return Info(i).vehicle;
}

Vehicle* VehicleDatabaseHandler::GetVehicleByName(const std::string& name) const
{
    const VehicleInfo* info = FindByName(name);
    return info != nullptr ? info->vehicle : nullptr;
}

const std::string& VehicleDatabaseHandler::GetVehicleName(int i) const
{
    return Info(i).name;
}

VehicleStats VehicleDatabaseHandler::GetVehicleStats(int i) const
{
    const Vehicle* vehicle = Info(i).vehicle;
    return vehicle != nullptr ? vehicle->vehicleStats : VehicleStats{};
}

int VehicleDatabaseHandler::GetCost(int i) const
{
    return Info(i).cost;
}

int VehicleDatabaseHandler::GetPremiumCost(int i) const
{
    return Info(i).premiumCost;
}

int VehicleDatabaseHandler::GetVehicleAccessoryCost(int i) const
{
    return Info(i).vehicleAccessorycost;
}

int VehicleDatabaseHandler::GetVehicleAccessoryPremiumCost(int i) const
{
    return Info(i).vehicleAccessorypremiumCost;
}

const Skin& VehicleDatabaseHandler::GetDefaultSkin(int i) const
{
    return Info(i).defaultSkin;
}

const std::vector<Skin>& VehicleDatabaseHandler::GetPurchasableSkins(int i) const
{
    return Info(i).purchasableSkins;
}

// Here s counts from 0 among the purchasable skins, as in GetSkinIcon and GetSkinCost, so skin
// index 1 of GetSkinByIndex is s = 0.
std::shared_ptr<engine::Material> VehicleDatabaseHandler::GetSkinMaterial(int i, int s) const
{
    return GetPurchasableSkins(i)[static_cast<size_t>(s)].material;
}

// With two purchasable skins, index 2 answers skins[1], while 3 and -1 answer null.
const Skin* VehicleDatabaseHandler::GetSkinByIndex(int i, int skinIndex) const
{
    if (skinIndex == 0)
    {
        return &GetDefaultSkin(i);
    }
    const std::vector<Skin>& skins = GetPurchasableSkins(i);
    return skinIndex >= 1 && skinIndex - 1 < static_cast<int>(skins.size())
               ? &skins[static_cast<size_t>(skinIndex - 1)]
               : nullptr;
}

const std::string& VehicleDatabaseHandler::GetSkinIcon(int i, int s) const
{
    return GetPurchasableSkins(i)[static_cast<size_t>(s)].icon;
}

int VehicleDatabaseHandler::GetSkinCost(int i, int s) const
{
    return GetPurchasableSkins(i)[static_cast<size_t>(s)].cost;
}

int VehicleDatabaseHandler::GetVehicleMultiplierByName(const std::string& name) const
{
    const VehicleInfo* info = FindByName(name);
    return info != nullptr ? info->multiplier : 0;
}
