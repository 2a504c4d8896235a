#pragma once
// Questions about the loaded scenes.
#include <string_view>

class SceneUtils
{
public:
    // True when exactly one scene is loaded and its name is sceneName (compared as scene names are, without
    // case); false when two or more are loaded.
    static bool IsSceneLoadedAlone(std::string_view sceneName);
};
