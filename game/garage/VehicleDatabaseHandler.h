#pragma once
// The one shared way into the car catalogue. Indexes are not checked: callers pass catalogue indexes. Lookups
// by name answer for the first car of that name. The catalogue comes from the "vehicles" bundle when the
// handler is created unless the scene gives it one.
#include "game/garage/VehicleDatabase.h"
#include "game/garage/VehicleStats.h"
#include "game/persistence/Singleton.h"

#include <memory>
#include <string>
#include <vector>

class Vehicle;

class VehicleDatabaseHandler : public Singleton<VehicleDatabaseHandler>
{
public:
    static constexpr const char* k_Bundle = "vehicles";
    static constexpr const char* k_Asset = "VehicleDatabase";

    VehicleDatabase* vehicleDatabase = nullptr;

    int vehicleCount() const;
    Vehicle* GetVehicle(int i) const;
    Vehicle* GetVehicleByName(const std::string& name) const;
    const std::string& GetVehicleName(int i) const;
    VehicleStats GetVehicleStats(int i) const;
    int GetCost(int i) const;
    int GetPremiumCost(int i) const;
    int GetVehicleAccessoryCost(int i) const;
    int GetVehicleAccessoryPremiumCost(int i) const;
    const Skin& GetDefaultSkin(int i) const;
    const std::vector<Skin>& GetPurchasableSkins(int i) const;
    std::shared_ptr<engine::Material> GetSkinMaterial(int i, int s) const;
    // By skin index: 0 is the default skin, n is purchasable skin n - 1; null past the car's skins.
    const Skin* GetSkinByIndex(int i, int skinIndex) const;
    const std::string& GetSkinIcon(int i, int s) const;
    int GetSkinCost(int i, int s) const;
    int GetVehicleMultiplierByName(const std::string& name) const;

protected:
    void OnSingletonAwake() override;

private:
    // The scene's catalogue, else the bundle's.
    const VehicleDatabase* Database() const;
    static VehicleDatabase* LoadFromBundle();
    const VehicleInfo& Info(int i) const;
    const VehicleInfo* FindByName(const std::string& name) const;
};
