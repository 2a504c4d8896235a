#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, made current when it opens.
// Events are pumped by the input module, not here.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{

struct WindowSettings
{
    std::string title = "Vroomly";
    glm::ivec2 size{540, 960};
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class Window
{
public:
    // Null, with the reason logged, when no window can be opened (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In window coordinates (what input and the UI use) and in pixels of the picture.
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    void SetSize(glm::ivec2 size);
    void SetTitle(const std::string& title);
    // Answers false when the driver refuses the setting.
    bool SetVsync(bool enabled);
    bool vsync() const { return m_Vsync; }

    void MakeCurrent();
    void Swap();

    SDL_Window* sdlWindow() const { return m_Window; }
    uint32_t id() const;

private:
    Window(SDL_Window* window, void* context) : m_Window(window), m_Context(context) {}

    SDL_Window* m_Window;
    void* m_Context;
    bool m_Vsync = false;
};

} // namespace engine
