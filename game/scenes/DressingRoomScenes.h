#pragma once
// The scene "DressingRoom": its screen layout over a small stand of its own, far from the road, where the
// driver is shown under the room's camera.
namespace engine
{
class Scene;
} // namespace engine

class DressingRoomScenes
{
public:
    static void RegisterAll();
    static void Build(engine::Scene& scene);
};
