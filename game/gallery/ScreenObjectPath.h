#pragma once
// How the screen checks name an object: its path under the screen's root, "Display/Safe/Play/Label".
#include "engine/core/GameObject.h"

#include <string>

class ScreenObjectPath
{
public:
    static std::string Of(const engine::GameObject& object, const engine::GameObject& root);
};
