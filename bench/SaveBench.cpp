// The cost of saving and loading a full player record: every list and dictionary holds many entries.
#include "engine/platform/Application.h"
#include "game/persistence/PlayerDataSerializer.h"
#include "game/persistence/SaveManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr int k_Entries = 500;

void Fill(PlayerData& data)
{
    data.coins = 123456;
    data.premium = 789;
    data.previousName = "Lumo";
    for (int i = 0; i < k_Entries; ++i)
    {
        const std::string n = std::to_string(i);
        data.characterList.characters.push_back("Driver" + n);
        data.characterAccessoriesList.characterAccessories.push_back("Driver" + n + ":Hat");
        data.characterVehiclesList.characterVehicles.push_back("Car" + n);
        data.availableZonesList.availableZones.push_back("zone" + n);
        data.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned.push_back("Car" + n);
        data.vehicleSkinsOwnedList.vehicleSkinsOwned.push_back("Car" + n + ":" + std::to_string(i % 4));
        data.highscoreEntryList.highscores.push_back({"Lumo", 100000 - i});
        data.vehicleSkinsSelectedPerVehicle.Set("Car" + n, i % 4);
        data.consumables.Set(static_cast<CollectableType>(i), i + 1);
        data.serializableUnlockedStatsList.unlockedStatsList.push_back(
            {"Car" + n, i % 5, i % 4, i % 3, i % 2});
    }
}

// A manager over a fresh folder, holding the full record.
class FullRecord
{
public:
    FullRecord()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("vroomly-save-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_Folder);
        engine::Application::SetPersistentDataPath(m_Folder.string());
        SaveManager::Create();
        Fill(SaveManager::instance()->playerData);
        SaveManager::instance()->Save();
    }
    ~FullRecord()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    FullRecord(const FullRecord&) = delete;
    FullRecord& operator=(const FullRecord&) = delete;

private:
    std::filesystem::path m_Folder;
};

FullRecord& Record()
{
    static FullRecord record;
    return record;
}

// Saves or reads the whole file per iteration.
template <bool (SaveManager::*Operation)()> void FileBenchmark(benchmark::State& state)
{
    Record();
    SaveManager& manager = *SaveManager::instance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize((manager.*Operation)());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(manager.saveFile)));
}

// What a save costs the frame that asks for it: the record becomes bytes, the writer thread does the rest.
void BM_SaveFullRecord(benchmark::State& state)
{
    FileBenchmark<&SaveManager::Save>(state);
    SaveManager::instance()->FlushSaves();
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

bool SaveAndWait(SaveManager& manager)
{
    return manager.Save() && manager.FlushSaves();
}

// The whole save, until its bytes are on disk.
void BM_SaveFullRecordToDisk(benchmark::State& state)
{
    Record();
    SaveManager& manager = *SaveManager::instance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SaveAndWait(manager));
    }
}
BENCHMARK(BM_SaveFullRecordToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state)
{
    FileBenchmark<&SaveManager::Read>(state);
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

// The text alone, without the file system: what a save costs before it reaches the disk.
void BM_RecordToJson(benchmark::State& state)
{
    Record();
    PlayerData& data = SaveManager::instance()->playerData;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlayerDataSerializer::ToJson(data));
    }
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

void BM_JsonToRecord(benchmark::State& state)
{
    Record();
    const std::string text = PlayerDataSerializer::ToJson(SaveManager::instance()->playerData);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlayerDataSerializer::FromJson(text));
    }
}
BENCHMARK(BM_JsonToRecord)->Unit(benchmark::kMicrosecond);
} // namespace
