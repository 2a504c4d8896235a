#pragma once
// A button's way to a scene: loads the named scene in place of every loaded one.
#include <string>

class LevelLoader
{
public:
    static void LoadLevel(const std::string& name);
};
