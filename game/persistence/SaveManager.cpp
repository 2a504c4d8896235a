/*
 * Holds the single live player record and moves it between memory and disk. Create loads the save
 * file, falls back to the backup, and failing that starts a new player. Save encodes the record at
 * once and passes the bytes to m_Writer; FlushSaves makes sure they have been dealt with. Add,
 * Consume and NewSave save by themselves, whereas the other changes to characters, zones, cars,
 * skins, scores and stats stay in memory until Save is called.
 */
#include "game/persistence/SaveManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"
#include "game/persistence/PlayerDataSerializer.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFormatError.h"
#include "game/util/Saturating.h"

#include <algorithm>

using engine::Log;

// The manager belongs to the engine's run of the process: a reset (tests, shutdown) forgets it.
class SaveManagerReset final : public engine::Subsystem
{
public:
    void OnEngineReset() override { SaveManager::m_Instance.reset(); }
};

namespace
{
// Being a local static, the function object exists from first use, whatever the order of start-up.
// It lies outside the manager, so an engine reset leaves the installed loader in place.
std::function<void()>& AssetBundlesLoader()
{
    static std::function<void()> loader;
    return loader;
}

} // namespace

// The write function captures nothing and works only on the path and bytes passed to it, so it
// never touches the live record.
SaveManager::SaveManager()
    : m_Writer(
          [](const std::filesystem::path& path, const std::string& bytes)
          {
              if (SaveFile::WriteReplacing(path, bytes))
              {
                  return true;
              }
              Log::Error("SaveManager: can't save the player record to " + path.string());
              return false;
          })
{
}

// A repeated call does nothing while an instance exists; after an engine reset it builds a new one
// and loads again.
void SaveManager::Create()
{
    if (m_Instance)
    {
        return;
    }
    // Static, so that the object handed to the engine outlives this call.
    static SaveManagerReset reset;
    engine::Engine::AddSubsystem(reset);
    // The instance has to be in place before LoadOrCreate, because NewSave works through
    // m_Instance and refuses to run without it.
    m_Instance.reset(new SaveManager());
    SaveManager& manager = *m_Instance;
    // The parts are joined as plain text, so the separator must come from one of them.
    manager.saveFile = engine::Application::persistentDataPath() + saveFileName;
    manager.LoadOrCreate();
    // A record read from disk carries no missions, so this has to follow the load.
    manager.CheckMissionsCount();
    // A record made or restored at the start is on disk before the game goes on.
    manager.FlushSaves();
}

// A present but unreadable file and a missing file with a backup both lead to the backup. Only
// when neither file exists is the player taken as new without any error being logged.
void SaveManager::LoadOrCreate()
{
    engine::AtomicFile::RemoveStaleTemporaries(saveFile);
    if (engine::FileReader::Exists(saveFile))
    {
        std::string error;
        if (std::optional<PlayerData> record = ReadRecord(saveFile, error))
        {
            playerData = std::move(*record);
            return;
        }
        RecoverFromUnreadableFile(error);
        return;
    }
    if (engine::FileReader::Exists(SaveFile::BackupPath(saveFile).string()))
    {
        Log::Error("SaveManager: " + saveFile + " is missing");
        ContinueFromBackup();
        return;
    }
    NewSave();
}

// Discards the current record in memory and saves the new one under the same path.
void SaveManager::NewSave()
{
    if (!m_Instance)
    {
        Log::Error("SaveManager.NewSave: there is no manager yet; call SaveManager::Create first");
        return;
    }
    m_Instance->ResetToNewPlayer();
    m_Instance->Save();
}

// Runs the installed loader and leaves the player record alone. The check is needed because
// calling an empty std::function throws.
void SaveManager::Load()
{
    Log::Error("Asset Bundles Loading");
    if (!AssetBundlesLoader())
    {
        Log::Error("SaveManager.Load: no asset bundle loader is installed");
        return;
    }
    AssetBundlesLoader()();
}

void SaveManager::SetAssetBundlesLoader(std::function<void()> loader)
{
    AssetBundlesLoader() = std::move(loader);
}

// Replaces the record in memory with the one on disk. On failure it keeps the current record and,
// unlike the start-up path, doesn't turn to the backup.
bool SaveManager::Read()
{
    // Pending saves go first, otherwise an older file would be read and the latest changes lost.
    FlushSaves();
    std::string error;
    std::optional<PlayerData> record = ReadRecord(saveFile, error);
    if (!record)
    {
        Log::Error("SaveManager: can't read the player record from " + saveFile + ": " + error);
        return false;
    }
    playerData = std::move(*record);
    return true;
}

// True means the bytes were handed over, not that they reached the disk; FlushSaves returns the
// writer's result.
bool SaveManager::Save()
{
    if (saveFile.empty())
    {
        Log::Error("SaveManager: can't save the player record before Create has chosen its file");
        return false;
    }
    // The text is made here, so later changes to playerData don't affect this save.
    m_Writer.Write(saveFile, SaveFile::Encode(PlayerDataSerializer::ToJson(playerData)));
    ++m_SavesRequested;
    return true;
}

bool SaveManager::FlushSaves()
{
    return m_Writer.Flush();
}

// Chains reading, unframing and decoding; the first step to fail ends the chain with its reason in
// `error`. The live record is untouched, so callers can try a file before giving up what they
// have.
std::optional<PlayerData> SaveManager::ReadRecord(const std::filesystem::path& path, std::string& error)
{
    const std::optional<std::string> bytes = SaveFile::ReadBytes(path, error);
    if (!bytes)
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = SaveFile::Decode(*bytes, error);
    if (!text)
    {
        return std::nullopt;
    }
    try
    {
        return PlayerDataSerializer::FromJson(*text);
    }
    catch (const SaveFormatError& failure)
    {
        error = failure.what();
        return std::nullopt;
    }
}

void SaveManager::RecoverFromUnreadableFile(const std::string& error)
{
    Log::Error("SaveManager: the player record in " + saveFile + " can't be read: " + error);
    // When it can't be moved (logged), the next save keeps it as the backup instead, so it is still not lost.
    if (const std::string aside = engine::AtomicFile::MoveAside(saveFile, "unreadable"); !aside.empty())
    {
        Log::Error("SaveManager: kept the unreadable file as " + aside);
    }
    ContinueFromBackup();
}

// While the record is written back, the backup stays as it is: a kill at any moment leaves it to be loaded
// at the next start. An unreadable backup is set aside, so that a new record's saves can't replace it.
void SaveManager::ContinueFromBackup()
{
    const std::filesystem::path backup = SaveFile::BackupPath(saveFile);
    if (engine::FileReader::Exists(backup.string()))
    {
        std::string backupError;
        if (std::optional<PlayerData> record = ReadRecord(backup, backupError))
        {
            Log::Error("SaveManager: loaded the backup " + backup.string());
            playerData = std::move(*record);
            // With the save file missing or moved aside, WriteReplacing finds nothing to keep as a
            // backup, so this write leaves the backup alone.
            Save();
            return;
        }
        Log::Error("SaveManager: the backup " + backup.string() + " can't be read either: " + backupError);
        if (const std::string aside = engine::AtomicFile::MoveAside(backup.string(), "unreadable");
            !aside.empty())
        {
            Log::Error("SaveManager: kept the unreadable backup as " + aside);
        }
    }
    // Reached when there is no backup or it can't be read.
    Log::Error("SaveManager: starting a new player record");
    NewSave();
}

// Changes memory only. The new record has no missions, so the check must follow the assignment.
void SaveManager::ResetToNewPlayer()
{
    playerData = PlayerData::NewPlayer();
    CheckMissionsCount();
}

void SaveManager::Add(CollectableType type, int amount)
{
    int32_t& stock = playerData.consumables[type];
    // A plain sum such as 2147483647 + 1 would overflow, which is undefined for signed integers.
    stock = Saturating::Add(stock, amount);
    Save();
}

// Takes one from the stock and drops the entry once nothing is left: 2 becomes 1 and stays, 1
// becomes 0 and is removed. A kind that has no entry is ignored without a save.
void SaveManager::Consume(CollectableType type)
{
    int32_t* stock = playerData.consumables.Find(type);
    if (stock == nullptr)
    {
        return;
    }
    // An entry already at 0 drops to -1 and is removed as well. The pointer must not be used after
    // the removal.
    if (--*stock <= 0)
    {
        playerData.consumables.Remove(type);
    }
    Save();
}

// Appends without looking for duplicates, as do the similar methods for zones, accessories and
// cars.
void SaveManager::AddCharacter(const std::string& name)
{
    playerData.characterList.characters.push_back(name);
}

void SaveManager::AddTheme(const std::string& theme)
{
    playerData.availableZonesList.availableZones.push_back(theme);
}

void SaveManager::AddAccessory(const std::string& name)
{
    playerData.characterAccessoriesList.characterAccessories.push_back(name);
}

// Compares the whole "driver:accessory" text, so "Default" alone doesn't match "Lumo:Default".
bool SaveManager::HasAccessory(std::string_view name) const
{
    const auto& accessories = playerData.characterAccessoriesList.characterAccessories;
    return std::find(accessories.begin(), accessories.end(), name) != accessories.end();
}

void SaveManager::AddVehicle(const std::string& name)
{
    playerData.characterVehiclesList.characterVehicles.push_back(name);
}

// Binary search that relies on the list being sorted highest first. With 500, 300 and 100, a score
// of 200 is compared with 300, moves right, is compared with 100, moves left and ends at index 2.
// When CompareTo reports an equal entry, that entry's index is returned, so a new score would go
// in ahead of it.
int SaveManager::GetScorePlace(int score) const
{
    const auto& highscores = playerData.highscoreEntryList.highscores;
    const HighscoreEntry probe{"", score};
    int low = 0;
    int high = static_cast<int>(highscores.size()) - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int order = highscores[static_cast<size_t>(middle)].CompareTo(probe);
        if (order == 0)
        {
            return middle;
        }
        if (order < 0)
        {
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }
    // Lies between 0 and the list's size, so it is valid as an insertion point even for an empty
    // list.
    return low;
}

// Relies on the same order: the first entry is the best, and an empty list counts as 0.
int SaveManager::GetHighestScore() const
{
    const auto& highscores = playerData.highscoreEntryList.highscores;
    return highscores.empty() ? 0 : highscores.front().score;
}

void SaveManager::InsertScore(int score, const std::string& name)
{
    auto& highscores = playerData.highscoreEntryList.highscores;
    // Inserting at the found place keeps the order that the search depends on.
    highscores.insert(highscores.begin() + GetScorePlace(score), HighscoreEntry{name, score});
    // Trims from the low end, so a score below all others in a full list goes in last and is
    // dropped again at once.
    while (highscores.size() > static_cast<size_t>(k_HighscoreCount))
    {
        highscores.pop_back();
    }
}

// Not a pure read: a car without a stored choice gets skin 0 recorded, which also sets
// usedSkinVehicle to 0.
int SaveManager::GetSkinSelectedPerVehicle(const std::string& vehicleKey)
{
    if (const int32_t* skinIndex = playerData.vehicleSkinsSelectedPerVehicle.Find(vehicleKey))
    {
        return *skinIndex;
    }
    SetSkinForVehicle(vehicleKey, 0);
    return 0;
}

// Keeps two fields in step: the per-car choice and usedSkinVehicle, which takes the index set
// last, whichever car it was for.
void SaveManager::SetSkinForVehicle(const std::string& vehicleKey, int skinIndex)
{
    playerData.vehicleSkinsSelectedPerVehicle.Set(vehicleKey, skinIndex);
    playerData.usedSkinVehicle = skinIndex;
}

// Creates an entry with all bars at 0 for a car not yet listed. The reference points into a
// vector, so asking for another new car may invalidate it; don't hold it across such calls.
PlayerDataCollections::UnlockedStats& SaveManager::GetUnlockedStats(const std::string& vehicleName)
{
    auto& list = playerData.serializableUnlockedStatsList.unlockedStatsList;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const PlayerDataCollections::UnlockedStats& stats)
                                    { return stats.vehicleName == vehicleName; });
    if (found != list.end())
    {
        return *found;
    }
    PlayerDataCollections::UnlockedStats fresh;
    fresh.vehicleName = vehicleName;
    list.push_back(std::move(fresh));
    return list.back();
}

// Only overwrites entries that carry the same car name. It adds nothing for an unlisted car, whose
// entry has to be made by GetUnlockedStats first.
void SaveManager::SetUnlockedStats(const PlayerDataCollections::UnlockedStats& unlockedStats)
{
    // A copy, since the argument may be one of the entries being replaced.
    const PlayerDataCollections::UnlockedStats replacement = unlockedStats;
    for (auto& stats : playerData.serializableUnlockedStatsList.unlockedStatsList)
    {
        if (stats.vehicleName == replacement.vehicleName)
        {
            stats = replacement;
        }
    }
}
