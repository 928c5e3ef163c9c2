/*
 * Turns the executable's arguments into AppOptions plus a list of error messages.
 * ServiceCommandLine reads the arguments first, and what it leaves over is walked once, each flag
 * fetching its own value and storing it only when it is valid. Rules that involve two flags are
 * checked after the walk, so the order on the command line does not matter to them. Bad input does
 * not stop the parse: one call can report several mistakes, and the caller must check Ok() before
 * relying on the options.
 */
#include "engine/app/CommandLine.h"

#include "engine/services/ServiceCommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// Accepts digits only, so signs, spaces and an empty text are refused. The limit of 19 digits
// rules out overflow: the largest such number, 9999999999999999999, is below the 64-bit maximum of
// 18446744073709551615.
std::optional<uint64_t> ParseWhole(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str(), nullptr, 10);
}

std::optional<float> ParseSeconds(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // be mistaken for a failure.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "5s" stops at the s and is refused. "1e50" is out of range
    // for a float and sets errno, while "inf" and "nan" parse but fail isfinite. The sign is left
    // to the callers, which set their own ranges.
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool ParseWindow(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
    // height, which is not a whole number.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    const auto w = ParseWhole(text.substr(0, x));
    const auto h = ParseWhole(text.substr(x + 1));
    // The bounds are tested on the 64-bit values, so the casts to int below cannot lose anything.
    // A refused text leaves width and height as they were.
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// A plain scene name: letters, digits, '_' and '-' only, so the flag can name nothing but a scene.
bool IsSceneName(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    // Explicit ranges instead of isalnum keep the result independent of the locale. "../Menu"
    // fails at its first dot.
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

// Copies the arguments into strings and hands them to the overload below, which does the work.
// With argc at 0 or 1 the list is empty.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

// A flag given twice is simply processed twice, so "--seed 1 --seed 2" ends with 2. A refused
// value leaves the option at what it held before.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    // The services read their own flags; the rest are the host's.
    ServiceCommandLine::Result services = ServiceCommandLine::Parse(arguments);
    result.options.services = services.options;
    result.errors = services.errors;
    AppOptions& options = result.options;
    bool sawAt = false;

    const std::vector<std::string>& rest = services.remaining;
    for (size_t i = 0; i < rest.size(); ++i) {
        std::string flag = rest[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--record=a=b.json" yields the flag --record and
        // the value "a=b.json". An argument without the leading "--", such as -h, is not split.
        if (flag.rfind("--", 0) == 0) {
            const size_t equals = flag.find('=');
            if (equals != std::string::npos) {
                inlineValue = flag.substr(equals + 1);
                flag = flag.substr(0, equals);
            }
        }
        // Takes the inline value if there is one, otherwise consumes the next argument by
        // advancing i, so the loop does not read it as a flag. It takes that argument whatever it
        // looks like: "--at -1" reaches the range check of --at. On failure it has already added
        // the error, so callers just do nothing more.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 < rest.size()) {
                out = rest[++i];
                return true;
            }
            result.errors.push_back(flag + " needs a value");
            return false;
        };
        // For switches: "--headless=1" adds an error and returns false, which the branches below
        // store directly in the option.
        auto noValue = [&] {
            if (inlineValue) {
                result.errors.push_back(flag + " takes no value");
                return false;
            }
            return true;
        };

        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.help = noValue();
        } else if (flag == "--headless") {
            options.headless = noValue();
        } else if (flag == "--uncapped") {
            options.uncapped = noValue();
        } else if (flag == "--autoplay") {
            options.autoplay = noValue();
        } else if (flag == "--strict") {
            options.strict = noValue();
        } else if (flag == "--input-script" || flag == "--record" || flag == "--dump-state" ||
                   flag == "--dump-filter") {
            if (value(text)) {
                // "--record=" supplies a value that is empty. An empty string in the options means
                // the flag was not given, so it is refused here instead of being silently dropped.
                if (text.empty()) {
                    result.errors.push_back(flag + " needs a value");
                } else if (flag == "--input-script") {
                    options.inputScriptFile = text;
                } else if (flag == "--record") {
                    options.recordFile = text;
                } else if (flag == "--dump-state") {
                    options.dumpStateFile = text;
                } else {
                    options.dumpFilter = text;
                }
            }
        } else if (flag == "--dump-every") {
            if (value(text)) {
                const auto every = ParseSeconds(text);
                // The optional is tested before it is read, so text that is no number and a number
                // that is not above zero share one message.
                if (every && *every > 0.0f) {
                    options.dumpEvery = *every;
                } else {
                    result.errors.push_back("--dump-every: '" + text +
                                            "' is not a positive number of seconds");
                }
            }
        } else if (flag == "--content") {
            if (value(text)) {
                if (text.empty()) {
                    result.errors.push_back("--content needs a directory");
                } else {
                    options.contentDirectory = text;
                }
            }
        } else if (flag == "--scene") {
            if (value(text)) {
                // An empty value also lands here, since IsSceneName refuses it.
                if (!IsSceneName(text)) {
                    result.errors.push_back("--scene: '" + text + "' is not a scene name");
                } else {
                    options.scene = text;
                }
            }
        } else if (flag == "--seed") {
            if (value(text)) {
                // Zero is a valid seed, so the test is whether the parse gave a value, not whether
                // the number is nonzero.
                if (const auto seed = ParseWhole(text)) {
                    options.seed = *seed;
                } else {
                    result.errors.push_back("--seed: '" + text + "' is not a whole number");
                }
            }
        } else if (flag == "--window") {
            // value() runs first and reports a missing value itself. The && then yields false, so
            // no second message follows for the same flag.
            if (value(text) && !ParseWindow(text, options.windowWidth, options.windowHeight)) {
                result.errors.push_back("--window: '" + text +
                                        "' is not WIDTHxHEIGHT (64 to 16384 pixels each)");
            }
        } else if (flag == "--seconds") {
            if (value(text)) {
                const auto seconds = ParseSeconds(text);
                if (seconds && *seconds > 0.0f) {
                    options.seconds = *seconds;
                } else {
                    result.errors.push_back("--seconds: '" + text + "' is not a positive number of seconds");
                }
            }
        } else if (flag == "--frames") {
            if (value(text)) {
                const auto frames = ParseWhole(text);
                // Zero is refused: a run of no frames is not accepted as a limit.
                if (frames && *frames > 0) {
                    options.frames = *frames;
                } else {
                    result.errors.push_back("--frames: '" + text + "' is not a positive whole number");
                }
            }
        } else if (flag == "--screenshot") {
            if (value(text)) {
                if (text.empty()) {
                    result.errors.push_back("--screenshot needs a file name");
                } else {
                    options.screenshotFile = text;
                }
            }
        } else if (flag == "--at") {
            if (value(text)) {
                const auto at = ParseSeconds(text);
                if (at && *at >= 0.0f && *at <= 3600.0f) {
                    options.screenshotAt = *at;
                    // screenshotAt is 0 by default, so the number alone cannot tell "--at 0" from
                    // no flag. This records that it was given.
                    sawAt = true;
                } else {
                    result.errors.push_back("--at: '" + text + "' is not a time in seconds from 0 to 3600");
                }
            }
        } else {
            // Uses rest[i] rather than flag, to quote the argument as typed with any "=value"
            // part. No branch was taken, so i still points at it.
            result.errors.push_back("unknown option '" + rest[i] + "' (see --help)");
        }
    }
    // Waits until the loop is done because --screenshot may stand after --at.
    if (sawAt && !options.Screenshot()) {
        result.errors.push_back("--at needs --screenshot FILE");
    }
    if (options.dumpEvery && options.dumpStateFile.empty()) {
        result.errors.push_back("--dump-every needs --dump-state FILE");
    }
    if (!options.inputScriptFile.empty() && options.autoplay) {
        result.errors.push_back("--input-script and --autoplay both drive the input; choose one");
    }
    // Compares the requested flags only; a missing display is dealt with when the run starts.
    if (options.Screenshot() && options.headless) {
        result.errors.push_back("--screenshot draws a frame and cannot run --headless");
    }
    return result;
}

// Puts the program name into the usage line and the services' own flag list between the host's
// flags and the closing notes.
std::string CommandLine::HelpText(std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " [options]\n\n";
    text += "Plays Gorvane in a window, or without one.\n\n";
    // Some numbers here repeat values kept elsewhere and must be changed together with them:
    // 540x960 from AppOptions, the 5 seconds of DefaultHeadlessSeconds and the status 3 of
    // StrictFailure.
    text +=
        "  --headless              run without a window or GPU at a fixed 60 frames a second\n"
        "                          (5 seconds unless --seconds or --frames says otherwise)\n"
        "  --seconds S             stop after S seconds (game time headless, real time in a window)\n"
        "  --frames N              stop after N frames\n"
        "  --window WxH            window size in pixels (default 540x960); the game keeps 9:16\n"
        "  --uncapped              no vsync and no 60 fps cap, to measure the frame rate\n"
        "  --screenshot FILE       draw one frame offscreen to a PNG file and exit\n"
        "  --at S                  the game time of that frame in seconds (default 0, the first)\n"
        "  --content DIR           directory of the game's authored content (default: content/ next\n"
        "                          to the executable, else the installed share/gorvane/content, else\n"
        "                          content/ in the working directory)\n"
        "  --scene NAME            start in this scene, past the splash (a showcase such as SoldierShowcase)\n"
        "  --seed N                seed of the random generator, for runs that replay exactly\n"
        "  --input-script FILE     play timed input events from a JSON script\n"
        "  --record FILE           write this session's input as a script (with its frame times)\n"
        "  --autoplay              a bot plays the game through the player's input\n"
        "  --dump-state FILE       write the game's state as JSON at exit\n"
        "  --dump-every S          ... and every S seconds of game time (FILE gets -<frame> before .json)\n"
        "  --dump-filter T[,T]     dump only components of these types\n"
        "  --strict                exit with status 3 when an error was logged\n";
    text += ServiceCommandLine::Usage;
    text +=
        "  --help                  show this text\n\n"
        "In a window: F11 toggles fullscreen; the game pauses while the window is in the background.\n"
        "Without a display, or with one that cannot be opened, the game says so and runs headless.\n"
        "Runs that are not a player playing (--headless, --autoplay, --input-script, --screenshot) use a\n"
        "fresh scratch data directory, removed at exit, unless --data-dir names one: they never read or\n"
        "change the player's saved progress.\n"
        "A run that cannot write a file it was asked for (--dump-state, --record, --screenshot) or cannot\n"
        "use its --data-dir exits with status 1 and one line saying why.\n"
        "Each run ends with one JSON line on standard output: frames, seconds, wall time, errors, "
        "warnings; log lines go to standard error.\n";
    return text;
}

} // namespace engine
