/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context, or draws frames into an
 * offscreen target. Open builds the window, context, renderer and input in dependency order, and
 * Impl takes them down in reverse. Run paces frames by the clock and adjusts render quality, while
 * RunOffscreen steps with a given frame time and draws only the last frame. Both register a
 * temporary render system with the runtime, so drawing happens inside Runtime::Step with whatever
 * viewport Impl holds at that moment.
 */
#include "engine/app/WindowHost.h"

#include "engine/app/RenderQuality.h"
#include "engine/app/SdlInputFeeder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.WindowHost";
constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr int RenderOrder = 1000; // after interface code that fills the screen draw list
// The quality step the ladder settled at, kept with the player's settings: the next run starts
// there instead of trying out the steps above it again on a machine that cannot draw them.
constexpr std::string_view QualityKey = "engine.renderQuality";

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// The GL driver is unloaded when its display closes, and a leak checker cannot name a library that
// is gone: pinned, the driver's own leaks show under its name, which tools/lsan.supp suppresses.
int PinDriver(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr) {
        // NOLOAD makes this act only on a library that is already loaded, and NODELETE keeps it
        // mapped from then on.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero tells dl_iterate_phdr to go on to the next library.
    return 0;
}
void PinGraphicsDrivers() {
    dl_iterate_phdr(PinDriver, nullptr);
}
#else
void PinGraphicsDrivers() {}
#endif

// A variable set to an empty string counts as not set.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

} // namespace

// Everything the window owns, together with the state shared by the event pump, the frame loops
// and the render system. Open may give up halfway, so members can still be null when it is
// destroyed.
struct WindowHost::Impl {
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The scene holds on to this renderer by reference, so the renderer must outlive it.
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<SdlInputFeeder> input;
    std::unique_ptr<GlOffscreenTarget> offscreen;
    WindowGeometry geometry;
    RenderViewport viewport;
    bool uncapped = false;
    bool paused = false;
    bool quit = false;
    // Read by the render system each frame; false lets a frame advance the game without drawing
    // it.
    bool draw = true;
    RenderQuality quality;
    // The step last read from or written to the settings, kept to avoid saving an unchanged value.
    int storedQuality = 0;

    ~Impl() {
        // GL objects go while their context is still current.
        scene.reset();
        offscreen.reset();
        renderer.reset();
        // Closes the game controllers while SDL's controller subsystem is still running.
        input.reset();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (subsystems != 0) {
            SDL_QuitSubSystem(subsystems);
        }
    }

    // Brings the screen size, the input mapping and the viewport in line with the window. The
    // input feeder must exist by now. The game sees only the letterboxed area as its screen, while
    // the viewport also carries the full drawable size.
    void UpdateGeometry() {
        int windowWidth = 1;
        int windowHeight = 1;
        int drawableWidth = 1;
        int drawableHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        geometry = WindowGeometry::For(windowWidth, windowHeight, drawableWidth, drawableHeight);
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0 ||
            dpi <= 0.0f) {
            // Without a usable DPI from the display, 96 is scaled by the pixel density: a window
            // 800 units wide with 1600 pixels gives 192.
            dpi = 96.0f * static_cast<float>(drawableWidth) /
                  static_cast<float>(windowWidth > 0 ? windowWidth : 1);
        }
        Screen::Set(geometry.area.width, geometry.area.height, dpi);
        input->SetGeometry(geometry);
        viewport = {drawableWidth,   drawableHeight,      geometry.area.x,
                    geometry.area.y, geometry.area.width, geometry.area.height};
    }

    // Losing focus and being minimized can both report the same change, so a repeated value does
    // nothing and input is reset once.
    void SetPaused(bool value) {
        if (paused == value) {
            return;
        }
        paused = value;
        Application::SetFocused(!value);
        // The frame times measured before the change say nothing about those after it, so the
        // quality ladder starts a fresh window.
        quality.Restart();
        if (value) {
            // Keys held when focus went would otherwise stay down.
            Input::Reset();
            input->RestateDevices();
        }
    }

    void ToggleFullscreen() {
        // The desktop flag includes the plain fullscreen bit, so this test is true for either kind
        // of fullscreen.
        const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(Source, std::string("Fullscreen could not be switched: ") + SDL_GetError());
        }
        // Runs even when the switch failed; it only reads the window's present size.
        UpdateGeometry();
    }

    // Handles events in the order they arrived, so a resize updates the mapping before later
    // pointer events are converted with it.
    void PumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateGeometry();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                default:
                    break;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_F11 && event.key.repeat == 0) {
                    ToggleFullscreen();
                }
                break;
            default:
                break;
            }
            // The feeder gets every event, including those handled above, so the game also sees
            // F11 as a key.
            input->Handle(event);
        }
    }

    // The picture's cost follows what the machine can draw in the game's frame time.
    void KeepWithinBudget(float frameSeconds, int target) {
        // AddFrame also returns true for a step that is only on trial, but SettledStep then still
        // names the earlier one. Going from step 0 to 1 therefore saves nothing until 1 has proved
        // faster, and a run that ends during the trial leaves 0 stored.
        if (quality.AddFrame(frameSeconds, target) && quality.SettledStep() != storedQuality) {
            storedQuality = quality.SettledStep();
            SettingsStore& settings = Services::Settings();
            settings.SetInt(QualityKey, storedQuality);
            settings.Save();
        }
    }

    void StartAtStoredQuality() {
        storedQuality = Services::Settings().GetInt(QualityKey, 0);
        if (storedQuality > 0) {
            quality.StartAt(storedQuality);
        }
        // StartAt holds the value within the ladder, so a stored 9 on five steps becomes 4. Taking
        // the result back makes later comparisons use the step really in force.
        storedQuality = quality.SettledStep();
    }

    // The caller must remove the returned system before this object goes, as the callback keeps a
    // pointer to it. Draw flag and viewport are read when the callback runs, so changing them
    // between frames takes effect.
    Runtime::SystemId AddRenderSystem() {
        return Runtime::Get().AddSystem(FramePhase::Render, RenderOrder, [this] {
            if (draw) {
                scene->RenderFrame(viewport);
            }
        });
    }
};

// Looks only at environment variables. A display named there may still fail to open, which Open
// deals with.
bool WindowHost::DisplayAvailable() {
    return EnvironmentSet("SDL_VIDEODRIVER") || EnvironmentSet("DISPLAY") ||
           EnvironmentSet("WAYLAND_DISPLAY");
}

// Must run before SDL's video starts, since the driver is picked then. Open sees the hint and
// treats the driver as already chosen.
void WindowHost::UseOffscreenDriverIfNoDisplay() {
    if (!DisplayAvailable()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
}

// Returns null with `error` set on failure. The half-built Impl is owned by a unique_ptr, so each
// early return also releases what was created so far.
std::unique_ptr<WindowHost> WindowHost::Open(const WindowSettings& settings, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->uncapped = settings.uncapped;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only the window systems the environment names: with a DISPLAY that cannot be opened, SDL
    // would go on to other drivers and open a window nobody sees.
    const bool driverChosen =
        EnvironmentSet("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!driverChosen) {
        // SDL tries the listed drivers in order, so with both displays named, "wayland,x11"
        // prefers Wayland and falls back to X11.
        std::string drivers = EnvironmentSet("WAYLAND_DISPLAY") ? "wayland" : "";
        if (EnvironmentSet("DISPLAY")) {
            drivers += drivers.empty() ? "x11" : ",x11";
        }
        if (!drivers.empty()) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
    }
    const auto start = [&impl] {
        if (SDL_InitSubSystem(Subsystems) == 0) {
            // Records exactly what was started, so that the destructor shuts down the same set.
            impl->subsystems = Subsystems;
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            impl->subsystems = SDL_INIT_VIDEO; // no game controllers here, but a window
        }
        return impl->subsystems != 0;
    };
    bool started = start();
    if (!started && !driverChosen) {
        const char* display = std::getenv("DISPLAY");
        // The message is kept before the retry below, which would replace SDL's own error text. If
        // the retry fails too, the caller still learns about the display.
        error = std::string("the display '") + (display != nullptr ? display : "") + "' cannot be opened (" +
                SDL_GetError() + ")";
        // A hidden window (a screenshot) draws just as well offscreen.
        if (settings.hidden) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            started = start();
        }
    }
    if (!started) {
        if (error.empty()) {
            error = std::string("SDL could not start its video: ") + SDL_GetError();
        }
        return nullptr;
    }
    // A successful offscreen retry leaves the display's message behind, and success must return an
    // empty error.
    error.clear();
    // These attributes shape the window's pixel format as well as the context, so they must be set
    // before either is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        error = std::string("The window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("No OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The driver is loaded by the time a context exists, so it can be found among the loaded
    // libraries only from here on.
    PinGraphicsDrivers();
    if (settings.uncapped) {
        // The swap interval applies to the current context, which SDL_GL_CreateContext has just
        // made current.
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info(Source, "No vsync here; frames are paced by the clock");
    }
    impl->renderer = std::make_unique<GlRenderer>();
    if (!impl->renderer->Ready()) {
        error = "The renderer's shaders did not build on " + GlRenderer::Describe();
        return nullptr;
    }
    impl->scene = std::make_unique<SceneRenderer>(*impl->renderer);
    impl->input = std::make_unique<SdlInputFeeder>();
    // Comes after the feeder is created, because it hands the geometry to it.
    impl->UpdateGeometry();
    Application::SetFocused(true);
    Log::Info(Source,
              std::string("Window on ") + SDL_GetCurrentVideoDriver() + " with " + GlRenderer::Describe());
    return std::unique_ptr<WindowHost>(new WindowHost(std::move(impl)));
}

WindowHost::WindowHost(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

WindowHost::~WindowHost() = default;

bool WindowHost::RendererReady() const {
    return _impl->renderer && _impl->renderer->Ready();
}

std::string WindowHost::RendererDescription() const {
    return GlRenderer::Describe();
}

const WindowGeometry& WindowHost::Geometry() const {
    return _impl->geometry;
}

bool WindowHost::Paused() const {
    return _impl->paused;
}

// Runs until the window closes, the game quits or a limit is reached, and returns the number of
// frames stepped. The seconds limit is measured on the wall clock and includes time spent paused,
// while paused passes do not count as frames.
uint64_t WindowHost::Run(const Limits& limits) {
    Impl& host = *_impl;
    Runtime& runtime = Runtime::Get();
    const Runtime::SystemId renderSystem = host.AddRenderSystem();
    host.draw = true;
    // An uncapped run neither reads nor adjusts the stored quality, so it draws at the same
    // settings throughout.
    if (!host.uncapped) {
        host.StartAtStoredQuality();
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    uint64_t frames = 0;
    while (!host.quit && !Application::QuitRequested()) {
        if (limits.frames && frames >= *limits.frames) {
            break;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (limits.seconds && static_cast<double>(frameStart - start) / frequency >= *limits.seconds) {
            break;
        }
        const float delta = static_cast<float>(static_cast<double>(frameStart - last) / frequency);
        last = frameStart;
        // Opens the new input frame before the events are pumped, so that what they feed belongs
        // to this frame.
        Input::NewFrame(delta);
        host.PumpEvents();
        if (host.quit) {
            break;
        }
        if (host.paused) {
            // Nothing moves while the window is in the background; wake on its next event.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the clock keeps the wait out of the next delta; otherwise the game would
            // jump by the whole pause on return. The wait takes no event off the queue, so the
            // next pump still sees the one that woke it.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const int target = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        // The first delta only spans the few instructions since the loop's start, not a frame, so
        // it is not judged.
        if (!host.uncapped && frames > 0) {
            host.KeepWithinBudget(delta, target);
        }
        runtime.Step(delta);
        Services::Update();
        // Follows the step because the render system has drawn into the back buffer during it.
        SDL_GL_SwapWindow(host.window);
        ++frames;
        if (!host.uncapped) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            // Time blocked in the swap is already part of `spent`, so with vsync at the target
            // rate little is left to wait. At 60 frames a second, 10 ms spent leaves about 6.67
            // ms, and the delay is cut to 6 whole milliseconds.
            const double wait = 1.0 / static_cast<double>(target) - spent;
            if (wait > 0.001) {
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
    }
    // The callback points into this host, so it must not stay registered after the loop.
    runtime.RemoveSystem(renderSystem);
    return frames;
}

Image WindowHost::Capture(uint64_t frames, float frameSeconds) {
    return RunOffscreen(frames, frameSeconds, true);
}

void WindowHost::DrawOffscreen(uint64_t frames, float frameSeconds) {
    RunOffscreen(frames, frameSeconds, false);
}

// Steps the game `frames` times at a fixed frame time and draws only the last one into the
// offscreen target. The result is empty when the target is not valid, when `read` is false, or
// when the game quits before the last frame.
Image WindowHost::RunOffscreen(uint64_t frames, float frameSeconds, bool read) {
    Impl& host = *_impl;
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(host.window, &width, &height);
    // Kept between calls: a new target each frame would cost more than the frame.
    if (!host.offscreen || host.offscreen->Width() != std::max(1, width) ||
        host.offscreen->Height() != std::max(1, height)) {
        host.offscreen = std::make_unique<GlOffscreenTarget>(width, height);
    }
    const GlOffscreenTarget& target = *host.offscreen;
    // Leaves before the screen size is changed or a system is registered, so neither has to be
    // undone.
    if (!target.Valid()) {
        return {};
    }
    const PixelRect area = Letterbox::Fit(width, height);
    Screen::Set(area.width, area.height, Screen::Dpi());

    const RenderViewport captureViewport{width, height, area.x, area.y, area.width, area.height};

    Runtime& runtime = Runtime::Get();
    const Runtime::SystemId renderSystem = host.AddRenderSystem();
    // Zero frames counts as one, since there would be nothing to draw otherwise.
    const uint64_t total = frames > 0 ? frames : 1;
    bool drawn = false;
    for (uint64_t frame = 1; frame <= total && !Application::QuitRequested(); ++frame) {
        Input::NewFrame(frameSeconds);
        host.PumpEvents();
        // Window events may have changed the geometry; the capture keeps its own.
        Screen::Set(area.width, area.height, Screen::Dpi());
        // Set anew each frame because a resize handled by the pump replaces it with the window's
        // viewport.
        host.viewport = captureViewport;
        // With three frames, the first two only advance the game and the third is drawn.
        host.draw = frame == total;
        if (host.draw) {
            // The target must be bound before the step, as that is where the render system draws.
            target.Bind();
            drawn = true;
        }
        runtime.Step(frameSeconds);
        Services::Update();
    }
    runtime.RemoveSystem(renderSystem);
    host.draw = true;
    Image image;
    if (drawn && read) {
        image = target.Read();
    } else if (drawn) {
        GlOffscreenTarget::WaitUntilDrawn();
    }
    GlOffscreenTarget::BindDefault();
    // Puts the screen size and viewport back to the window's, replacing the capture's values.
    host.UpdateGeometry();
    return image;
}

} // namespace engine
