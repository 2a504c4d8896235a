#pragma once
// The menu's way to a scene, the same as LevelLoader's: the named scene replaces every loaded one.
#include <string>

class MainMenu
{
public:
    static void LoadScene(const std::string& name);
};
