#pragma once
// Owns the one player record of the process and its file, "save.bin" in the persistent data folder. Whoever
// changes the record saves it right after the change; the record is turned into bytes at once and written
// off the main thread (see SaveWriter). A file that exists but does not read is never overwritten: it is set
// aside, and the backup or else a new record takes its place. A missing file with a readable backup loads the
// backup, so there is no moment in which the progress is only in one unreadable place.
#include "game/persistence/CollectableType.h"
#include "game/persistence/MissionBase.h"
#include "game/persistence/PlayerCheats.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SaveWriter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SaveManager
{
public:
    static inline const std::string saveFileName = "/save.bin";
    static constexpr int k_MissionCount = 2;
    static constexpr int k_HighscoreCount = 10;

    // The manager, or null before the first Create.
    static SaveManager* instance() { return m_Instance.get(); }
    // Makes sure the manager and its record exist: loads the file or starts a new record. Later calls do
    // nothing.
    static void Create();
    // Resets the record to a new player's values and saves it.
    static void NewSave();
    // Starts loading the asset bundles; the save file is not touched.
    static void Load();
    // The catalogue installs how the asset bundles are loaded.
    static void SetAssetBundlesLoader(std::function<void()> loader);

    PlayerData playerData;
    PlayerCheats playerCheats;
    std::string saveFile; // the persistent data folder followed by saveFileName; empty until Create

    // Replaces the record by the one in saveFile (after the writes still in flight); false (logged, record
    // untouched) when it does not read.
    bool Read();
    // Hands the record, as bytes, to the writer; false (logged) before Create has chosen the file.
    bool Save();
    // Waits until every save is on disk; false when the last write failed (logged).
    bool FlushSaves();
    // How many times Save has handed the record over since the manager was made.
    int savesRequested() const { return m_SavesRequested; }
    const SaveWriter& writer() const { return m_Writer; }

    // Adds to the stock of a power-up kind, creating its entry at 0 first, and saves.
    void Add(CollectableType type, int amount = 1);
    // Takes one from the stock; an entry that reaches 0 is removed. Saves when something changed.
    void Consume(CollectableType type);

    // These append without saving: the caller saves after its whole change.
    void AddCharacter(const std::string& name);
    void AddTheme(const std::string& theme);
    void AddAccessory(const std::string& name);
    bool HasAccessory(std::string_view name) const;
    void AddVehicle(const std::string& name);

    // Missions. None of these save, except a claim.
    void CheckMissionsCount();
    void AddMission();
    void StartRunMissions(const RunProgress& run);
    void UpdateMissions(const RunProgress& run);
    bool AnyMissionComplete() const;
    // Pays a complete mission's reward, removes it, draws its replacement and saves.
    void ClaimMission(const MissionBase& mission);

    // High scores, highest first.
    int GetScorePlace(int score) const;
    int GetHighestScore() const;
    void InsertScore(int score, const std::string& name);

    // Skins and upgrade bars.
    int GetSkinSelectedPerVehicle(const std::string& vehicleKey);
    void SetSkinForVehicle(const std::string& vehicleKey, int skinIndex);
    // The car's entry, created with 0 bars on first use. Valid until the list changes; change it in place.
    PlayerDataCollections::UnlockedStats& GetUnlockedStats(const std::string& vehicleName);
    void SetUnlockedStats(const PlayerDataCollections::UnlockedStats& unlockedStats);

private:
    friend class SaveManagerReset;
    SaveManager();

    static std::optional<PlayerData> ReadRecord(const std::filesystem::path& path, std::string& error);
    void LoadOrCreate();
    // Sets the unreadable file aside and carries on from the backup.
    void RecoverFromUnreadableFile(const std::string& error);
    // Carries on with the backup's record, written back as the save file, or else with a new record.
    void ContinueFromBackup();
    void ResetToNewPlayer();

    int m_SavesRequested = 0;
    SaveWriter m_Writer;

    static inline std::unique_ptr<SaveManager> m_Instance;
};
