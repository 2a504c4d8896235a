#pragma once
// What one session of the game runs on. Windowed: the window with the OpenGL renderer, SDL input (which keeps
// the screen's size and dpi in step with the window and quits when it closes) and the sound card, opened on
// its own thread while the first frames are made, or silence when there is none. Headless: a renderer that
// draws nothing and the null input and audio backends. Destroying it hands the engine back its null backends.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <glm/glm.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class GameAppDevices
{
public:
    static constexpr float k_FixedStep = 1.0f / 60.0f;
    // A longer stall (the window dragged, the machine busy) is played as this much time, so the world never
    // jumps ahead.
    static constexpr float k_MaximumRealStep = 0.1f;
    // The sounds a silent session remembers: nothing reads them, so a long session's memory stays flat.
    static constexpr size_t k_SilentHistoryRoom = 16;

    enum class Timing
    {
        Fixed, // every frame exactly the fixed step (1/60 s unless asked otherwise): reproducible runs
        Real,  // the time that really passed, paced as FramePacing asks
    };

    enum class Sound
    {
        Card,   // the sound card, or silence when there is none
        Silent, // a picture only: nothing is played, not even in the frames played without drawing
    };

    // Null, with the reason logged, when the window or its OpenGL 3.3 drawing can't be set up.
    static std::unique_ptr<GameAppDevices>
    OpenWindow(glm::ivec2 size, Timing timing, float fixedStep = k_FixedStep, Sound sound = Sound::Card);
    static std::unique_ptr<GameAppDevices> OpenHeadless(float fixedStep = k_FixedStep);
    ~GameAppDevices();
    GameAppDevices(const GameAppDevices&) = delete;
    GameAppDevices& operator=(const GameAppDevices&) = delete;

    bool windowed() const { return m_Window != nullptr; }
    engine::Renderer& renderer() { return *m_Renderer; }

    // Waits as long as the frame rate asks (when paced), then answers the step of the next frame.
    float NextFrameStep();
    // Whether frames are held back to the target frame rate; they are unless told otherwise.
    bool paced() const { return m_Paced; }
    void SetPaced(bool paced) { m_Paced = paced; }
    // Takes the renderer out of the frame and back: undrawn frames cost no drawing, the picture stays as it
    // was.
    void SetDrawing(bool drawing);
    // Writes the picture the renderer captured (Renderer::RequestCapture) to a PNG; false, logged, without
    // one.
    bool SaveCapture(const std::string& path) const;

private:
    using Clock = std::chrono::steady_clock;

    GameAppDevices(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::Renderer> renderer,
                   Timing timing, float fixedStep);
    // Brings the window's vertical sync in line with FramePacing (a driver that refuses keeps its own).
    void FollowVSync();

    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    Timing m_Timing;
    float m_FixedStep;
    Clock::time_point m_FrameStart{};
    bool m_Started = false;
    bool m_Paced = true;
    std::optional<bool> m_VSyncAsked;
};
