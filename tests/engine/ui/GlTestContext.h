#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::test {

// A hidden window with an OpenGL 3.3 core context for drawing tests; without a display SDL's
// offscreen driver gives one through EGL. Valid() is false where no context can be had.
class GlTestContext {
public:
    // One context for the whole test run, never torn down: closing it unloads the GL driver,
    // and the leak checker could then no longer tell the driver's own leftovers from ours.
    static GlTestContext& Shared() {
        static GlTestContext* const shared = std::make_unique<GlTestContext>().release();
        return *shared;
    }

    GlTestContext() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _error = SDL_GetError();
            return;
        }
        _started = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window == nullptr) {
            _error = SDL_GetError();
            return;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context == nullptr) {
            _error = SDL_GetError();
        }
    }
    ~GlTestContext() {
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        if (_started) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Valid() const { return _context != nullptr; }
    const std::string& Error() const { return _error; }

private:
    bool _started = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::string _error;
};

} // namespace engine::test
