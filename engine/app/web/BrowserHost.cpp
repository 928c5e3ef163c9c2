#include "engine/app/web/BrowserHost.h"

#include "engine/app/RenderQuality.h"
#include "engine/app/RunSummary.h"
#include "engine/app/web/BrowserAudioDevice.h"
#include "engine/app/web/BrowserInput.h"
#include "engine/app/web/BrowserPage.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

// clang-format off
// The canvas's place in the page and the pixel ratio, in one call: left, top, width, height (CSS
// pixels), devicePixelRatio, then the page's safe-area insets (top, right, bottom, left, CSS
// pixels: a notch, rounded corners), read from a hidden probe padded by env(safe-area-inset-*).
EM_JS(void, gorvane_host_canvas_box, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    var base = out >> 3;
    HEAPF64[base] = box.left;
    HEAPF64[base + 1] = box.top;
    HEAPF64[base + 2] = box.width;
    HEAPF64[base + 3] = box.height;
    HEAPF64[base + 4] = window.devicePixelRatio || 1;
    var probe = document.getElementById("gorvane-safe-area");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "gorvane-safe-area";
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF64[base + 5] = parseFloat(style.paddingTop) || 0;
    HEAPF64[base + 6] = parseFloat(style.paddingRight) || 0;
    HEAPF64[base + 7] = parseFloat(style.paddingBottom) || 0;
    HEAPF64[base + 8] = parseFloat(style.paddingLeft) || 0;
});
// The render quality's step the last visit settled at (-1 when none is stored), so a slow phone
// starts at the picture it can draw instead of stepping down through slow frames again.
EM_JS(int, gorvane_host_stored_quality, (), {
    try {
        var stored = parseInt(localStorage.getItem("gorvane-render-quality"), 10);
        return isFinite(stored) ? stored : -1;
    } catch (e) {
        return -1;
    }
});

EM_JS(void, gorvane_host_store_quality, (int step), {
    try {
        localStorage.setItem("gorvane-render-quality", String(step));
    } catch (e) {
        // private browsing or a full store: the next visit steps down again
    }
});
// clang-format on

namespace engine {

namespace {

constexpr std::string_view Source = "engine.BrowserHost";
constexpr int RenderOrder = 1000; // after interface code that fills the screen draw list
constexpr int MaximumDrawableSide = 4096;
constexpr double MaximumPixelRatio = 2.0;
// Sound is mixed once a frame, so it must reach past the next frame: animation frames come less
// evenly than a desktop's vsync, and a slow phone's frames are long.
constexpr float MinimumAudioLatency = 0.1f;
constexpr float AudioLatencyPerFrame = 2.5f;

BrowserHost* CurrentHost = nullptr; // the page calls in through plain functions

BrowserAudioDevice* PageAudio() {
    AudioSystem* audio = AudioSystem::Find();
    return audio != nullptr ? dynamic_cast<BrowserAudioDevice*>(&audio->Device()) : nullptr;
}

} // namespace

struct BrowserHost::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<BrowserInput> input;
    WindowGeometry geometry;
    RenderViewport viewport;
    float dpiPerPixelRatio = 96.0f;
    double lastFrame = 0.0;
    double started = 0.0;
    uint64_t frames = 0;
    double windowStart = 0.0;
    uint64_t windowFrames = 0;
    double framesPerSecond = 0.0;
    RenderQuality quality{RenderQuality::BrowserSteps};
    float smoothedFrameSeconds = 1.0f / 60.0f;
    bool paused = false;
    bool contextLost = false;
    bool ended = false;
    std::ostream* summaryOut = nullptr;
    std::function<std::string()> finish;

    ~Impl() {
        scene.reset();
        renderer.reset();
        input.reset();
        if (context > 0) {
            emscripten_webgl_destroy_context(context);
        }
    }

    bool CreateRenderer(std::string& error) {
        scene.reset();
        renderer.reset();
        emscripten_webgl_make_context_current(context);
        renderer = std::make_unique<GlRenderer>();
        if (!renderer->Ready()) {
            error = "The renderer's shaders did not build on " + GlRenderer::Describe();
            renderer.reset();
            return false;
        }
        scene = std::make_unique<SceneRenderer>(*renderer);
        return true;
    }

    void UpdateGeometry() {
        double box[9] = {0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0};
        gorvane_host_canvas_box(Canvas, box);
        // Phones report up to 3 or 4 device pixels per CSS pixel; past 2 the extra pixels cost far
        // more frame time than they add sharpness (text stays crisp at 2), and a device that cannot
        // keep the frame rate gets fewer still (the render quality's step).
        const double stepRatio = quality.Current().pixelRatio > 0.0f
                                     ? static_cast<double>(quality.Current().pixelRatio)
                                     : MaximumPixelRatio;
        const double ratio = std::min({box[4] > 0.0 ? box[4] : 1.0, MaximumPixelRatio, stepRatio});
        const int cssWidth = std::max(1, static_cast<int>(std::lround(box[2])));
        const int cssHeight = std::max(1, static_cast<int>(std::lround(box[3])));
        int width = std::max(1, static_cast<int>(std::lround(box[2] * ratio)));
        int height = std::max(1, static_cast<int>(std::lround(box[3] * ratio)));
        if (std::max(width, height) > MaximumDrawableSide) {
            const double scale = static_cast<double>(MaximumDrawableSide) / std::max(width, height);
            width = std::max(1, static_cast<int>(width * scale));
            height = std::max(1, static_cast<int>(height * scale));
        }
        if (width != geometry.drawableWidth || height != geometry.drawableHeight) {
            emscripten_set_canvas_element_size(Canvas, width, height);
        }
        const PixelRect before = geometry.area;
        geometry = WindowGeometry::For(cssWidth, cssHeight, width, height);
        if (before.width > 0 && before.height > 0 &&
            (before.width != geometry.area.width || before.height != geometry.area.height)) {
            // A new pixel ratio: a finger held through it keeps its place instead of jumping by the
            // difference between the two sizes.
            Input::ScalePositions(
                {static_cast<float>(geometry.area.width) / static_cast<float>(before.width),
                 static_cast<float>(geometry.area.height) / static_cast<float>(before.height)});
        }
        input->SetGeometry(geometry, {static_cast<float>(box[0]), static_cast<float>(box[1])});
        Screen::Set(geometry.area.width, geometry.area.height, dpiPerPixelRatio * static_cast<float>(ratio));
        Screen::SetInsets(GameAreaInsets(box[5], box[6], box[7], box[8],
                                         static_cast<double>(width) / cssWidth,
                                         static_cast<double>(height) / cssHeight));
        viewport = {
            width, height, geometry.area.x, geometry.area.y, geometry.area.width, geometry.area.height};
    }

    // The page's insets (CSS pixels from the page's edges) as game-area pixels: the part of each
    // that reaches past the bars into the game.
    SafeInsets GameAreaInsets(double top, double right, double bottom, double left, double scaleX,
                              double scaleY) const {
        const PixelRect& area = geometry.area;
        const double barTop = geometry.drawableHeight - (area.y + area.height);
        const double barRight = geometry.drawableWidth - (area.x + area.width);
        return {static_cast<float>(std::max(0.0, left * scaleX - area.x)),
                static_cast<float>(std::max(0.0, bottom * scaleY - area.y)),
                static_cast<float>(std::max(0.0, right * scaleX - barRight)),
                static_cast<float>(std::max(0.0, top * scaleY - barTop))};
    }

    void SetPaused(bool value) {
        if (paused == value || ended) {
            return;
        }
        paused = value;
        Application::SetFocused(!value);
        quality.Restart();
        if (value) {
            // Fingers and keys held when the page went would otherwise stay down.
            Input::Reset();
            input->Restate();
            if (BrowserAudioDevice* audio = PageAudio()) {
                audio->Suspend();
            }
            SaveWaiting();
        } else {
            lastFrame = emscripten_get_now();
            if (BrowserAudioDevice* audio = PageAudio()) {
                audio->Resume();
            }
        }
    }

    static void SaveWaiting() {
        Services::Saves().Save();
        Services::Analytics().Flush();
    }

    // Skips animation frames that come sooner than the game's target frame rate asks (a 120 Hz
    // screen for a game that wants 60).
    bool TooSoon(double now) const {
        const int target = Application::TargetFrameRate();
        if (target <= 0) {
            return false;
        }
        return now - lastFrame < 0.75 * 1000.0 / static_cast<double>(target);
    }

    // The picture's cost follows what the phone can draw in the game's frame time.
    void KeepWithinBudget(float frameSeconds) {
        if (quality.AddFrame(frameSeconds,
                             Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60)) {
            gorvane_host_store_quality(quality.SettledStep());
        }
    }

    void KeepSoundAhead(float frameSeconds) {
        smoothedFrameSeconds += (std::min(frameSeconds, 0.5f) - smoothedFrameSeconds) * 0.1f;
        if (AudioSystem* audio = AudioSystem::Find()) {
            audio->SetLatency(std::max(MinimumAudioLatency, AudioLatencyPerFrame * smoothedFrameSeconds));
        }
    }

    void Frame() {
        const double now = emscripten_get_now();
        if (paused || contextLost) {
            lastFrame = now;
            return;
        }
        if (TooSoon(now)) {
            return;
        }
        UpdateGeometry();
        const auto delta = static_cast<float>((now - lastFrame) / 1000.0);
        lastFrame = now;
        if (frames > 0) {
            KeepWithinBudget(delta);
            KeepSoundAhead(delta);
        }
        Input::NewFrame(delta);
        input->Apply();
        Runtime::Get().Step(delta);
        Services::Update();
        Count(now);
        if (Application::QuitRequested()) {
            End();
        }
    }

    void Count(double now) {
        ++frames;
        ++windowFrames;
        const double elapsed = now - windowStart;
        if (elapsed >= 1000.0) {
            framesPerSecond = static_cast<double>(windowFrames) * 1000.0 / elapsed;
            windowStart = now;
            windowFrames = 0;
        }
    }

    void End() {
        ended = true;
        emscripten_cancel_main_loop();
        RunSummary summary;
        summary.host = "browser";
        summary.frames = frames;
        summary.seconds = Time::UnscaledTime();
        summary.wallMilliseconds = emscripten_get_now() - started;
        summary.framesPerSecond = framesPerSecond;
        if (finish) {
            summary.extraFields = finish();
        }
        // Objects go first (their destroy hooks may still use the services).
        Runtime::Reset();
        Services::Shutdown();
        summary.TakeLogCounts();
        if (summaryOut != nullptr) {
            *summaryOut << summary.ToJson() << std::endl;
        }
        BrowserPage::ShowStatus("The game has ended. Reload the page to play again.");
    }

    static void OnFrame(void* self) { static_cast<Impl*>(self)->Frame(); }

    static EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
        static_cast<Impl*>(self)->SetPaused(event->hidden != EM_FALSE);
        return EM_FALSE;
    }

    static void OnPageHide(void* self) {
        if (!static_cast<Impl*>(self)->ended) {
            SaveWaiting();
        }
    }

    static EM_BOOL OnContextLost(int /*type*/, const void* /*reserved*/, void* self) {
        Log::Warning(Source, "The browser took the WebGL context away; drawing waits for it to come back");
        static_cast<Impl*>(self)->contextLost = true;
        return EM_TRUE; // asks the browser to give it back
    }

    static EM_BOOL OnContextRestored(int /*type*/, const void* /*reserved*/, void* self) {
        Impl& host = *static_cast<Impl*>(self);
        std::string error;
        if (!host.CreateRenderer(error)) {
            Log::Error(Source, error);
            BrowserPage::ShowError(error);
            return EM_TRUE;
        }
        Log::Info(Source, "The WebGL context is back");
        host.contextLost = false;
        return EM_TRUE;
    }
};

std::unique_ptr<BrowserHost> BrowserHost::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // At two or more device pixels per CSS pixel, edges look smooth without multisampling, which
    // would cost a phone fill rate it needs more.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    impl->context = emscripten_webgl_create_context(Canvas, &attributes);
    if (impl->context <= 0) {
        error = "This browser cannot draw the game: it has no WebGL2";
        return nullptr;
    }
    if (!impl->CreateRenderer(error)) {
        return nullptr;
    }
    impl->input = std::make_unique<BrowserInput>(Canvas);
    // CSS pixels are about 1/160 inch on handhelds and 1/96 inch on desktop screens.
    impl->dpiPerPixelRatio = BrowserPage::CoarsePointerFirst() ? 160.0f : 96.0f;
    impl->UpdateGeometry();

    std::string audioError;
    if (std::unique_ptr<BrowserAudioDevice> audio =
            BrowserAudioDevice::Open(AudioSystem::OutputRate, audioError)) {
        AudioSystem::Get().SetDevice(std::move(audio));
        AudioSystem::Get().SetLatency(MinimumAudioLatency);
    } else {
        Log::Warning(Source, "Playing without sound: " + audioError);
    }

    Impl* raw = impl.get();
    emscripten_set_visibilitychange_callback(raw, EM_FALSE, &Impl::OnVisibility);
    emscripten_set_webglcontextlost_callback(Canvas, raw, EM_FALSE, &Impl::OnContextLost);
    emscripten_set_webglcontextrestored_callback(Canvas, raw, EM_FALSE, &Impl::OnContextRestored);
    BrowserPage::OnPageHide(&Impl::OnPageHide, raw);
    Application::SetFocused(true);
    Log::Info(Source, "Browser host with " + GlRenderer::Describe() + " on a " +
                          std::to_string(raw->geometry.drawableWidth) + "x" +
                          std::to_string(raw->geometry.drawableHeight) + " canvas");
    return std::unique_ptr<BrowserHost>(new BrowserHost(std::move(impl)));
}

BrowserHost* BrowserHost::Current() {
    return CurrentHost;
}

BrowserHost::BrowserHost(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    CurrentHost = this;
}

BrowserHost::~BrowserHost() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(Canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(Canvas, nullptr, EM_FALSE, nullptr);
    if (CurrentHost == this) {
        CurrentHost = nullptr;
    }
}

void BrowserHost::Run(std::ostream& out, std::function<std::string()> finish) {
    Impl& host = *_impl;
    host.summaryOut = &out;
    host.finish = std::move(finish);
    Runtime::Get().AddSystem(FramePhase::Render, RenderOrder, [&host] {
        if (host.scene && !host.contextLost) {
            host.scene->RenderFrame(host.viewport);
        }
    });
    // Once the game has started, so its render settings are the ones the step goes into.
    if (const int stored = gorvane_host_stored_quality(); stored > 0) {
        host.quality.StartAt(stored);
    }
    host.started = host.lastFrame = host.windowStart = emscripten_get_now();
    // A page that was hidden while it loaded starts paused.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
        host.SetPaused(true);
    }
    emscripten_set_main_loop_arg(&Impl::OnFrame, &host, 0, EM_TRUE);
}

uint64_t BrowserHost::Frames() const {
    return _impl->frames;
}

double BrowserHost::FramesPerSecond() const {
    return _impl->framesPerSecond;
}

bool BrowserHost::Paused() const {
    return _impl->paused;
}

int BrowserHost::QualityStep() const {
    return _impl->quality.StepIndex();
}

const WindowGeometry& BrowserHost::Geometry() const {
    return _impl->geometry;
}

void BrowserHost::SaveNow() {
    Impl::SaveWaiting();
}

} // namespace engine
