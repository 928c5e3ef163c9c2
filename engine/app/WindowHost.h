#pragma once

#include "engine/app/WindowGeometry.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Gorvane";
    int width = 540; // window units; the drawable may have more pixels on high-DPI screens
    int height = 960;
    bool hidden = false;   // for screenshots
    bool uncapped = false; // no vsync, no frame cap
};

// The desktop host: an SDL2 window with an OpenGL 3.3 core context. The game is letterboxed at
// 9:16 inside the resizable window, F11 toggles fullscreen, vsync paces it at the 60 fps target
// (the game's target frame rate when it sets one), and it pauses while the window has lost focus.
class WindowHost {
public:
    struct Limits {
        std::optional<double> seconds;
        std::optional<uint64_t> frames;
    };

    // nullptr, with the reason in `error`, when no window or context can be had.
    static std::unique_ptr<WindowHost> Open(const WindowSettings& settings, std::string& error);
    // A display server is reachable, or SDL_VIDEODRIVER names a video driver explicitly.
    static bool DisplayAvailable();
    // Without a display, windows render through SDL's offscreen driver (EGL, no X server).
    static void UseOffscreenDriverIfNoDisplay();

    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The interactive loop: runs until the window closes, the game quits or a limit is reached.
    // Returns the frames run.
    uint64_t Run(const Limits& limits);
    // Runs `frames` frames of `frameSeconds` each (as the headless host does, so the result does not
    // depend on the machine's speed) and draws the last one offscreen at the window size.
    Image Capture(uint64_t frames, float frameSeconds);
    // As Capture, without reading the frame back: waits until it is drawn (for frame timing).
    void DrawOffscreen(uint64_t frames, float frameSeconds);

    bool RendererReady() const;
    std::string RendererDescription() const;
    const WindowGeometry& Geometry() const;
    bool Paused() const;

    struct Impl;

private:
    explicit WindowHost(std::unique_ptr<Impl> impl);
    Image RunOffscreen(uint64_t frames, float frameSeconds, bool read);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
