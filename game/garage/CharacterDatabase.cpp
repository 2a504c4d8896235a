/*
 * Fills the driver map from the character bundles and answers lookups on it. The map is created
 * when loading begins, so a lookup before that gives null, and one during loading finds only the
 * drivers read so far. It holds plain pointers to templates that belong to the loaded bundles.
 */
#include "game/garage/CharacterDatabase.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/PlayerData.h"
#include "game/vehicle/Character.h"

Character* CharacterDatabase::GetCharacter(const std::string& name)
{
    const std::map<std::string, Character*>* characters = dictionary();
    if (characters == nullptr)
    {
        return nullptr;
    }
    const auto found = characters->find(name);
    return found != characters->end() ? found->second : nullptr;
}

Character* CharacterDatabase::GetUsedCharacter(const PlayerData& record)
{
    const std::vector<std::string>& names = record.characterList.characters;
    const int used = record.usedCharacter;
    // With three names, indices 0 to 2 are accepted; -1 or 3 gives null.
    return used >= 0 && used < static_cast<int>(names.size()) ? GetCharacter(names[static_cast<size_t>(used)])
                                                              : nullptr;
}

Character* CharacterDatabase::GetCompanion(const std::string& driverInUse)
{
    for (const char* name : {"Tiko", "Lumo"})
    {
        // With Tiko in use the answer is Lumo; with any other driver it is Tiko, or Lumo if Tiko
        // is not in the catalogue.
        Character* model = name != driverInUse ? GetCharacter(name) : nullptr;
        if (model != nullptr)
        {
            return model;
        }
    }
    return nullptr;
}

engine::Routine CharacterDatabase::LoadDatabase(std::vector<std::string> packages)
{
    CharacterDatabase& self = *Instance();
    if (self.m_CharactersDict)
    {
        co_return;
    }
    // Created before the first wait, so a second call made while loading is under way returns at
    // once.
    self.m_CharactersDict = std::make_unique<std::map<std::string, Character*>>();
    for (const std::string& package : packages)
    {
        auto request = engine::AssetBundleManager::LoadAssetAsync(package, "character");
        co_await request->Wait();
        engine::GameObject* asset = request->asset();
        Character* character = asset != nullptr ? asset->GetComponent<Character>() : nullptr;
        if (character == nullptr)
        {
            engine::Log::Error("Driver bundle '" + package +
                               "' has no character with a Character component; skipped");
            // One unusable bundle does not stop the others from loading.
            continue;
        }
        // emplace leaves an existing entry alone, so the first package with a given name wins.
        if (!self.m_CharactersDict->emplace(character->characterName, character).second)
        {
            engine::Log::Error("Driver bundle '" + package + "': a driver named '" +
                               character->characterName +
                               "' is already in the catalogue; this one is skipped");
        }
    }
    self.m_Loaded = true;
}
