/*
 * Carries one session from parsed options to an exit status. Run settles the data directory and
 * checks the outputs, then seeds the generator, configures the services and picks a host before
 * the game builds its scene. The frames are then played headless, as a screenshot capture or in
 * the window loop, and whichever path runs fills the same RunSummary. The summary is printed after
 * teardown, so it also counts what teardown logs. The early exits write to the messages stream and
 * return 1 without a summary.
 */
#include "engine/app/AppRunner.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunSummary.h"
#include "engine/app/ScratchDataDirectory.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/storage/FileLayer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.AppRunner";

// Measured on the steady clock, so a change of the system time during a run cannot bend the
// duration.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int RunHeadless(const AppOptions& options, RunSummary& summary, const RunHooks& hooks) {
    HeadlessRunner runner;
    if (hooks.headlessFrameTimes) {
        runner.SetFrameTimes(hooks.headlessFrameTimes);
    }
    // The default length holds only when neither limit was given. With both, --frames wins here
    // and --seconds is ignored, whereas the window path hands both limits on.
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

// Where the run could not write what it was asked for: said before any frame runs rather than
// after them. Empty when every output has a writable place.
std::string UnusableOutput(const AppOptions& options) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--dump-state", &options.dumpStateFile},
        {"--record", &options.recordFile},
        {"--screenshot", &options.screenshotFile},
    };
    // An output nobody asked for has an empty path and is skipped. The first bad one ends the
    // check, so at most one problem is reported.
    for (const auto& [flag, path] : outputs) {
        if (path->empty()) {
            continue;
        }
        struct stat info {};
        if (::stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return std::string("cannot write ") + flag + " '" + *path + "': it is a directory";
        }
        std::string directory = FileLayer::ParentDirectory(*path);
        // A bare file name such as shot.png has no parent part, which here means the working
        // directory.
        directory = directory.empty() ? "." : directory;
        if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return std::string("cannot write ") + flag + " '" + *path + "': there is no directory '" +
                   directory + "'";
        }
        if (::access(directory.c_str(), W_OK) != 0) {
            return std::string("cannot write ") + flag + " '" + *path + "': " + std::strerror(errno);
        }
    }
    if (!options.services.dataDirectory.empty()) {
        // The stores would only fail at their first save, with the progress of the run lost.
        const std::string& directory = options.services.dataDirectory;
        FileWriteResult usable = FileLayer::CreateDirectories(directory);
        const std::string probe = FileLayer::Join(directory, ".gorvane-write-check");
        // A directory can exist and still refuse files, so a probe file is written and removed
        // again. usable holds the result of the last step tried, and its error goes into the
        // message.
        if (usable.ok) {
            usable = FileLayer::ReplaceFile(probe, "", false);
            FileLayer::RemoveFile(probe);
        }
        if (!usable.ok) {
            return "cannot use the data directory '" + directory + "': " + usable.error;
        }
    }
    return {};
}

} // namespace

// Works on its own copy of the options, since a scratch directory may have to be filled in as the
// data directory. A status of 1 means the run could not start or could not write an output;
// StrictFailure is given only to a run that would otherwise return 0.
int AppRunner::Run(const AppOptions& requested, const GameStartup& startGame, std::ostream& out,
                   std::ostream& messages, const RunHooks& hooks) {
    // A run starts clean: no keys or buttons held over, and the summary counts this run's lines.
    Input::Reset();
    Log::ResetCounts();
    // Standard output carries the summary line alone.
    Log::SetConsoleToStandardError(true);

    AppOptions options = requested;
    // Declared at function level so that it lives until Run returns, after the services using the
    // directory have been shut down.
    std::optional<ScratchDataDirectory> scratch;
    if (options.UsesScratchData()) {
        std::string error;
        scratch.emplace(error);
        if (scratch->Path().empty()) {
            messages << "gorvane: " << error << "\n";
            return 1;
        }
        options.services.dataDirectory = scratch->Path();
    }
    // Placed after the scratch directory is filled in, so that one is probed too, and before
    // Services::Configure, so this return has no services to shut down.
    if (const std::string problem = UnusableOutput(options); !problem.empty()) {
        messages << "gorvane: " << problem << "\n";
        return 1;
    }
    // Comes before the services and the game start, so random numbers they draw while starting
    // already follow the seed.
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    Services::Configure(options.services);

    std::unique_ptr<WindowHost> window;
    bool headless = options.headless;
    // A screenshot has to be drawn, so it asks for an offscreen driver where an ordinary run
    // without a display would turn headless.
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
        // The order of the tests matters: the sound device is opened only for a window that exists
        // and is not a screenshot's. Failing to open it costs a message, not the run.
        if (window && !options.Screenshot() && !SdlAudioDevice::OpenFor(AudioSystem::Get())) {
            messages << "gorvane: no sound device; playing silently\n";
        }
        // Without a window a screenshot cannot go on, but a normal run can. Setting headless here
        // is what keeps the window paths below from using a null pointer.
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

    // An empty startGame is skipped, and the run goes on without a start-up step.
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
        // Turns the requested game time into a count of 1/60 second steps. Capture is given at
        // least one frame, so --at 0 still draws something.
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
        // Made before the first frame, so its device look does not stall the frame of the first shot.
        Services::Haptics();
        WindowHost::Limits limits;
        limits.frames = options.frames;
        if (options.seconds) {
            limits.seconds = *options.seconds;
        }
        const auto start = std::chrono::steady_clock::now();
        summary.host = "window";
        summary.frames = window->Run(limits);
        summary.wallMilliseconds = MillisecondsSince(start);
        // 300 frames in 5000 ms give 300 * 1000 / 5000 = 60. A zero duration yields 0 instead of a
        // division by zero.
        summary.framesPerSecond = summary.wallMilliseconds > 0.0 ? static_cast<double>(summary.frames) *
                                                                       1000.0 / summary.wallMilliseconds
                                                                 : 0.0;
    }
    summary.seconds = Time::UnscaledTime();
    if (hooks.finish) {
        summary.extraFields = hooks.finish();
    }
    if (hooks.outputError) {
        if (const std::string error = hooks.outputError(); !error.empty()) {
            messages << "gorvane: " << error << "\n";
            // A failure already recorded, such as an unwritten screenshot, keeps its status.
            status = status == 0 ? 1 : status;
        }
    }
    // Objects go first (their destroy hooks may still use the services), then the window.
    Runtime::Reset();
    window.reset();
    Services::Shutdown();
    // Taken after the shutdown so that errors logged by destroy hooks or closing services still
    // count, also for the --strict test below.
    summary.TakeLogCounts();
    if (options.strict && summary.errors > 0 && status == 0) {
        messages << "gorvane: " << summary.errors << (summary.errors == 1 ? " error was" : " errors were")
                 << " logged (--strict)\n";
        status = StrictFailure;
    }
    out << summary.ToJson() << "\n";
    out.flush();
    return status;
}

} // namespace engine
