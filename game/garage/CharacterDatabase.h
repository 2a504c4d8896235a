#pragma once
// The driver catalogue of the game session: driver templates by name, read from the "characters/..." bundles
// at start-up. The session keeps those bundles loaded for as long as this catalogue lives.
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Character;
struct PlayerData;

class CharacterDatabase : public Singleton<CharacterDatabase>
{
public:
    static const std::map<std::string, Character*>* dictionary()
    {
        return Instance()->m_CharactersDict.get();
    }
    static bool loaded() { return Instance()->m_Loaded; }
    // The driver template, or null when the name is unknown or loading has not started.
    static Character* GetCharacter(const std::string& name);
    // The template of the record's driver in use (its name in the driver list at usedCharacter), or null.
    static Character* GetUsedCharacter(const PlayerData& record);
    // The second driver shown beside the one in use: the first of Tiko and Lumo that is not it, or null.
    static Character* GetCompanion(const std::string& driverInUse);
    // Reads the asset "character" of every package in order; finishes at once if loading already started.
    static engine::Routine LoadDatabase(std::vector<std::string> packages);

private:
    std::unique_ptr<std::map<std::string, Character*>> m_CharactersDict;
    bool m_Loaded = false;
};
