#pragma once
// Owns the one player record of the process and its file, "save.bin" in the persistent data folder. Whoever
// changes the record saves it right after the change. A file that exists but does not read is never
// overwritten: it is set aside, and the backup or else a new record takes its place.
#include "game/persistence/CollectableType.h"
#include "game/persistence/MissionBase.h"
#include "game/persistence/PlayerCheats.h"
#include "game/persistence/PlayerData.h"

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

    // Replaces the record by the one in saveFile; false (logged, record untouched) when it does not read.
    bool Read();
    // Writes the record to saveFile; false (logged) when it could not be written.
    bool Save();
    // How many times Save has written the record since the manager was made.
    int savesWritten() const { return m_SavesWritten; }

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
    SaveManager() = default;

    static std::optional<PlayerData> ReadRecord(const std::filesystem::path& path, std::string& error);
    // Sets the unreadable file aside and carries on with the backup, else with a new record.
    void RecoverFromUnreadableFile(const std::string& error);
    void ResetToNewPlayer();

    int m_SavesWritten = 0;

    static inline std::unique_ptr<SaveManager> m_Instance;
};
