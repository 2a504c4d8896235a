/*
 * Opens what a session runs on, points the engine's global input and audio at matching backends,
 * and measures the frames. Both Open functions install the backends and pass what they own to the
 * private constructor; the destructor undoes this in a fixed order. Each frame begins with
 * NextFrameStep, which waits if pacing asks for it and answers the time to play. As the backends
 * are shared by the whole engine, two of these objects alive at once would replace each other's.
 */
#include "app/GameAppDevices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/FramePacing.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <thread>

namespace
{
// Never answers null: without a card a null backend takes its place, so the caller has no failure
// to handle.
std::unique_ptr<engine::AudioBackend> OpenSoundCard()
{
    std::unique_ptr<engine::SdlAudioBackend> card = engine::SdlAudioBackend::Open();
    if (card == nullptr)
    {
        engine::Log::Warning("No sound card: the game plays silently");
        return std::make_unique<engine::NullAudioBackend>(GameAppDevices::k_SilentHistoryRoom);
    }
    return card;
}
} // namespace

std::unique_ptr<GameAppDevices> GameAppDevices::OpenWindow(glm::ivec2 size, Timing timing, float fixedStep,
                                                           Sound sound)
{
    engine::WindowSettings settings;
    settings.size = size;
    settings.resizable = true;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings);
    if (window == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<engine::GlBackend> backend = engine::GlBackend::Create(*window);
    // No global backend has been replaced yet, so giving up here only closes the window, through
    // its unique_ptr, and leaves input and audio as they were.
    if (backend == nullptr)
    {
        return nullptr;
    }
    auto renderer = std::make_unique<engine::Renderer>(std::move(backend));
    engine::Input::SetBackend(std::make_unique<engine::SdlInputBackend>(window->sdlWindow()));
    // The card opens while the first frames are made; SDL's own set-up (the window's, the input's) is over.
    if (sound == Sound::Card)
    {
        engine::AudioSystem::SetBackend(std::make_unique<engine::OpeningAudioBackend>(&OpenSoundCard));
    }
    else
    {
        engine::AudioSystem::SetBackend(std::make_unique<engine::NullAudioBackend>(k_SilentHistoryRoom));
    }
    return std::unique_ptr<GameAppDevices>(
        new GameAppDevices(std::move(window), std::move(renderer), timing, fixedStep));
}

std::unique_ptr<GameAppDevices> GameAppDevices::OpenHeadless(float fixedStep)
{
    engine::Input::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(std::make_unique<engine::NullAudioBackend>(k_SilentHistoryRoom));
    std::unique_ptr<GameAppDevices> devices(new GameAppDevices(
        nullptr, std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()), Timing::Fixed,
        fixedStep));
    // Nothing would see the picture: the frames skip collecting, sorting and rasterising it.
    devices->SetDrawing(false);
    return devices;
}

GameAppDevices::GameAppDevices(std::unique_ptr<engine::Window> window,
                               std::unique_ptr<engine::Renderer> renderer, Timing timing, float fixedStep)
    : m_Window(std::move(window)), m_Renderer(std::move(renderer)), m_Timing(timing), m_FixedStep(fixedStep)
{
}

// Sound and input hold on to the sound card and the window: they go first (sound first, as the card may still
// be opening on its thread), the renderer before its window.
GameAppDevices::~GameAppDevices()
{
    engine::AudioSystem::SetBackend(std::make_unique<engine::NullAudioBackend>());
    engine::Input::SetBackend(nullptr);
    m_Renderer.reset();
    m_Window.reset();
}

float GameAppDevices::NextFrameStep()
{
    if (m_Window != nullptr)
    {
        FollowVSync();
    }
    if (m_Timing == Timing::Fixed)
    {
        return m_FixedStep;
    }
    // The first frame has no earlier one to be measured from, so it starts the clock and plays the
    // fixed step.
    if (!m_Started)
    {
        m_Started = true;
        m_FrameStart = Clock::now();
        return m_FixedStep;
    }
    const std::chrono::duration<double> worked = Clock::now() - m_FrameStart;
    const double wait = m_Paced ? engine::FramePacing::SecondsToWait(worked.count()) : 0.0;
    if (wait > 0.0)
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // The clock is read again so the step covers the work and the wait: 5 ms worked and 11 ms
    // slept make a 16 ms step. With the work alone the world would run slow.
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> step = now - m_FrameStart;
    m_FrameStart = now;
    // A 2 s stall plays as 0.1 s. The frame start has already moved on, so the rest is dropped and
    // not caught up later.
    return std::min(static_cast<float>(step.count()), k_MaximumRealStep);
}

void GameAppDevices::FollowVSync()
{
    const bool wanted = engine::FramePacing::vSyncCount() > 0;
    // The empty optional differs from both true and false, so the first frame sends the setting;
    // after that only a change does. It keeps what was asked for, not what the driver did, so a
    // refusal isn't retried every frame.
    if (m_VSyncAsked != wanted)
    {
        m_VSyncAsked = wanted;
        m_Window->SetVsync(wanted);
    }
}

void GameAppDevices::SetDrawing(bool drawing)
{
    engine::UiSystem::Get().SetDrawing(drawing);
    if (drawing)
    {
        engine::Engine::AddSubsystem(*m_Renderer);
    }
    else
    {
        engine::Engine::RemoveSubsystem(*m_Renderer);
    }
}

bool GameAppDevices::SaveCapture(const std::string& path) const
{
    const std::shared_ptr<engine::Texture>& picture = m_Renderer->lastCapture();
    if (picture == nullptr)
    {
        engine::Log::Error("Screenshot " + path + ": no frame was captured");
        return false;
    }
    return engine::Screenshot::SavePng(*picture, path);
}
