#pragma once
// The driver catalogue: driver templates by name, read from the "characters/..." bundles at start-up.
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Character;

class CharacterDatabase
{
public:
    static const std::map<std::string, Character*>* dictionary() { return m_CharactersDict.get(); }
    static bool loaded() { return m_Loaded; }
    // The driver template, or null when the name is unknown or loading has not started.
    static Character* GetCharacter(const std::string& name);
    // Reads the asset "character" of every package in order; finishes at once if loading already started.
    static engine::Routine LoadDatabase(std::vector<std::string> packages);

    // Forgets the catalogue (a content reload, tests); the bundles keep the templates.
    static void Reset();

private:
    static inline std::unique_ptr<std::map<std::string, Character*>> m_CharactersDict;
    static inline bool m_Loaded = false;
};
