#pragma once
// Input from SDL's event queue. The mouse drives touch 0 and the pointer, real fingers become further
// touches (the first of them then leads the pointer), keys and a game controller's d-pad become key codes
// (Escape and the controller's B are the back key), typed text arrives as UTF-8. It keeps Screen's size in
// step with the window and asks the engine to quit when the window is closed.
#include "engine/input/ButtonTracker.h"
#include "engine/input/Input.h"
#include "engine/input/TouchTracker.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace engine
{

class SdlInputBackend final : public InputBackend
{
public:
    // Without a window, positions are taken to be Screen's pixels already.
    explicit SdlInputBackend(SDL_Window* window = nullptr);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void Poll(InputFrame& frame) override;

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event, bool pressed);
    void HandleFinger(const SDL_Event& event);
    void HandleControllerButton(const SDL_Event& event, bool pressed);
    void HandleKey(KeyCode key, bool pressed);
    void LoseFocus();
    void UpdateScreenSize();
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalized(float x, float y) const;
    int FingerIdFor(int64_t sdlFinger);

    SDL_Window* m_Window;
    TouchTracker m_Touches;
    ButtonTracker m_Keys;
    ButtonTracker m_PointerButtons;
    // A key held through the keyboard and a controller at once counts as released when both let go.
    std::array<int, static_cast<size_t>(KeyCode::Count)> m_KeyHolders{};
    std::map<int64_t, int> m_FingerIds;
    int m_NextFingerId = 1; // 0 is the mouse
    std::vector<_SDL_GameController*> m_Controllers;
    std::string m_Text;
    glm::vec2 m_PointerPosition{0.0f};
    bool m_PointerPresent = false;
};

} // namespace engine
