/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties both to the lifetime of one object.
 * Open acquires the video subsystem, the window and the context in that order and gives back what
 * it already has when a later step fails; the destructor releases them in reverse. The other
 * methods hand their work to SDL.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine
{

std::unique_ptr<Window> Window::Open(const WindowSettings& settings)
{
    // SDL counts these calls, so every successful one needs its own SDL_QuitSubSystem, on the
    // failure paths below as well as in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Log::Error(std::string("Can't open the window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? Uint32{SDL_WINDOW_RESIZABLE} : Uint32{0};
    flags |= settings.hidden ? Uint32{SDL_WINDOW_HIDDEN} : Uint32{SDL_WINDOW_SHOWN};
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
    if (window == nullptr)
    {
        Log::Error(std::string("Can't open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        Log::Error(std::string("Can't create an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the destructor does the cleanup. A refused vsync setting is only logged and
    // doesn't stop the window from opening.
    std::unique_ptr<Window> opened(new Window(window, context));
    opened->SetVsync(settings.vsync);
    return opened;
}

Window::~Window()
{
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const
{
    glm::ivec2 size(0);
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

// Counts pixels, while size() counts window units. On a high-DPI display the two can differ: at a
// scale of 2, an 800 x 600 window has 1600 x 1200 pixels to draw.
glm::ivec2 Window::drawableSize() const
{
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

void Window::SetSize(glm::ivec2 size)
{
    SDL_SetWindowSize(m_Window, size.x, size.y);
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(m_Window, title.c_str());
}

bool Window::SetVsync(bool enabled)
{
    // The swap interval applies to the current context, so this window's has to be current first,
    // and it stays current afterwards. When the driver refuses, m_Vsync keeps the last setting
    // that was accepted.
    MakeCurrent();
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0)
    {
        Log::Warning(std::string("Can't turn vertical sync ") + (enabled ? "on" : "off") + ": " +
                     SDL_GetError());
        return false;
    }
    m_Vsync = enabled;
    return true;
}

void Window::MakeCurrent()
{
    SDL_GL_MakeCurrent(m_Window, m_Context);
}

void Window::Swap()
{
    SDL_GL_SwapWindow(m_Window);
}

uint32_t Window::id() const
{
    return SDL_GetWindowID(m_Window);
}

} // namespace engine
