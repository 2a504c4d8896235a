#pragma once
// The screen layouts of the game: object assets of the bundle "screens", read at once when a scene first asks
// (a scene is built in one go). Each layout's root carries a ScreenLayout and the screen's controller.
#include <string>
#include <string_view>

namespace engine
{
class AssetBundle;
class GameObject;
} // namespace engine

class ScreenAssets
{
public:
    static constexpr std::string_view k_Bundle = "screens";

    // The bundle, read on first use, with the factories its layouts need.
    static const engine::AssetBundle& Bundle();
    // A copy of the named layout at the root of the scene being built; null (logged) when there is none.
    static engine::GameObject* Instantiate(const std::string& name);
};
