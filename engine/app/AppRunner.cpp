#include "engine/app/AppRunner.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunSummary.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"

#include <chrono>
#include <ostream>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.AppRunner";

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int RunHeadless(const AppOptions& options, RunSummary& summary, const RunHooks& hooks) {
    HeadlessRunner runner;
    if (hooks.headlessFrameTimes) {
        runner.SetFrameTimes(hooks.headlessFrameTimes);
    }
    uint64_t frames = runner.FramesFor(AppRunner::DefaultHeadlessSeconds);
    if (options.frames) {
        frames = *options.frames;
    } else if (options.seconds) {
        frames = runner.FramesFor(*options.seconds);
    }
    const auto start = std::chrono::steady_clock::now();
    summary.host = "headless";
    summary.frames = runner.Run(frames);
    summary.wallMilliseconds = MillisecondsSince(start);
    return 0;
}

} // namespace

int AppRunner::Run(const AppOptions& options, const GameStartup& startGame, std::ostream& out,
                   std::ostream& messages, const RunHooks& hooks) {
    // A run starts clean: no keys or buttons held over, and the summary counts this run's lines.
    Input::Reset();
    Log::ResetCounts();
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    Services::Configure(options.services);

    std::unique_ptr<WindowHost> window;
    bool headless = options.headless;
    if (options.Screenshot()) {
        WindowHost::UseOffscreenDriverIfNoDisplay();
    } else if (!headless && !WindowHost::DisplayAvailable()) {
        messages << "gorvane: no display found; running headless\n";
        headless = true;
    }
    if (!headless) {
        WindowSettings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.hidden = options.Screenshot();
        settings.uncapped = options.uncapped;
        std::string error;
        window = WindowHost::Open(settings, error);
        if (window && !options.Screenshot() && !SdlAudioDevice::OpenFor(AudioSystem::Get())) {
            messages << "gorvane: no sound device; playing silently\n";
        }
        if (!window) {
            if (options.Screenshot()) {
                messages << "gorvane: cannot draw the screenshot: " << error << "\n";
                Services::Shutdown();
                return 1;
            }
            messages << "gorvane: " << error << "; running headless\n";
            headless = true;
        }
    }

    if (startGame && !startGame(options)) {
        Log::Error(Source, "The game did not start");
        messages << "gorvane: the game did not start (see the log above)\n";
        Services::Shutdown();
        return 1;
    }

    RunSummary summary;
    int status = 0;
    if (headless) {
        status = RunHeadless(options, summary, hooks);
    } else if (options.Screenshot()) {
        const float frameSeconds = 1.0f / 60.0f;
        const uint64_t frames = HeadlessRunner(frameSeconds).FramesFor(options.screenshotAt);
        const auto start = std::chrono::steady_clock::now();
        const Image image = window->Capture(frames > 0 ? frames : 1, frameSeconds);
        summary.host = "screenshot";
        summary.frames = Time::FrameCount();
        summary.wallMilliseconds = MillisecondsSince(start);
        if (image.Empty() || !image.SavePng(options.screenshotFile)) {
            messages << "gorvane: could not write the screenshot to '" << options.screenshotFile << "'\n";
            status = 1;
        } else {
            messages << "gorvane: wrote " << options.screenshotFile << " (" << image.Width() << "x"
                     << image.Height() << ", frame " << summary.frames << ")\n";
        }
    } else {
        WindowHost::Limits limits;
        limits.frames = options.frames;
        if (options.seconds) {
            limits.seconds = *options.seconds;
        }
        const auto start = std::chrono::steady_clock::now();
        summary.host = "window";
        summary.frames = window->Run(limits);
        summary.wallMilliseconds = MillisecondsSince(start);
        summary.framesPerSecond = summary.wallMilliseconds > 0.0 ? static_cast<double>(summary.frames) *
                                                                       1000.0 / summary.wallMilliseconds
                                                                 : 0.0;
    }
    summary.seconds = Time::UnscaledTime();
    if (hooks.finish) {
        summary.extraFields = hooks.finish();
    }
    // Objects go first (their destroy hooks may still use the services), then the window.
    Runtime::Reset();
    window.reset();
    Services::Shutdown();
    summary.TakeLogCounts();
    if (options.strict && summary.errors > 0 && status == 0) {
        messages << "gorvane: " << summary.errors << " errors were logged (--strict)\n";
        status = StrictFailure;
    }
    out << summary.ToJson() << "\n";
    out.flush();
    return status;
}

} // namespace engine
