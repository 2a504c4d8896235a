#pragma once
// Builds the scene "Main": the game states and the GameManager that drives them, and everything a run needs:
// the car with its hit box, magnet and multiplier zones and drop shadow, the camera that follows it, the
// directional light, the world curver, the track manager, the sky and the run's display.
#include <optional>

namespace engine
{
class GameObject;
class Scene;
} // namespace engine

class CharacterInputController;
class CompositionController;
class TrackManager;

namespace FerroSDK
{
class FerroKonami;
} // namespace FerroSDK

class MainScene
{
public:
    // The car's own physics layer: its capsule passes the obstacles (only its hit box meets them) and no
    // query for the ground meets the car itself.
    static constexpr int k_CarLayer = 12;
    // Scene values of the car, the camera and the countdown.
    static constexpr float k_CarMinSpeed = 12.0f;
    static constexpr float k_CarMaxSpeed = 28.0f;
    static constexpr float k_CarAccelleration = 0.15f;
    static constexpr float k_SlideLength = 7.0f;
    // A jump must rise more than 0.1 in its first frame, or the next frame's ground probe still finds the
    // road and presses the car back down (height x time / 60 > 0.1). With a light gravity at the apex it
    // comes down as fast as it went up, so at every speed it clears a hurdle two rows ahead and lands before
    // the fourth.
    static constexpr float k_JumpHeight = 2.2f;
    static constexpr float k_JumpTime = 3.0f;
    static constexpr float k_Gravity = 10.0f;
    static constexpr float k_StartingTimeOffset = 0.5f;

    // The hub's scenery, its camera and the swipe detector of its secret codes.
    struct HubScenery
    {
        CompositionController* composition = nullptr;
        engine::GameObject* camera = nullptr;
        FerroSDK::FerroKonami* swipeDetector = nullptr;
    };

    static void Build(engine::Scene& scene);

    static CharacterInputController* BuildCar();
    // The run's camera.
    static engine::GameObject* BuildCamera(CharacterInputController& car);
    static HubScenery BuildComposition();
    // The light, the world curver and the track manager, whose car is set afterwards.
    static TrackManager* BuildTrack();
    // The screens of the three states (hub, run, results), the missions panel and the loading cover, and the
    // GameManager that enters the hub, which switches between its scenery and the run's camera.
    static void BuildStates(TrackManager& track, const HubScenery& scenery, engine::GameObject& gameCamera);
};
