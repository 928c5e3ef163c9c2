/*
 * Runs the level prover from the command line and turns its results into printed lines, an
 * optional CSV file and an exit code. Arguments are read in full first, and any bad one returns 2
 * before the run starts. The levels the run hands back are printed and written to the CSV before
 * its own success is looked at, so a run that stops early still shows what it returned.
 */
#include "ProveCommand.h"

#include "engine/core/Log.h"
#include "game/headless/ProveRun.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace gorvane::tool {

namespace {

// Accepts the text only if all of it is a number: "0.02" passes, while "0.02s" leaves characters
// over and fails. Writing the test as !(value > 0) also turns away NaN, which compares false with
// everything. `seconds` is left untouched on failure.
bool ReadSeconds(const std::string& text, float& seconds) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(value > 0.0f) || value > 0.1f) {
        return false;
    }
    seconds = value;
    return true;
}

} // namespace

int ProveLevels(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    Game::Headless::ProveOptions options;
    std::string csvFile;
    bool contentGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option in last place has no value, so it matches neither option branch, starts with
        // '-' and ends up reported as unexpected.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--csv" && hasValue) {
            csvFile = arguments[++i];
        } else if (argument == "--frame-seconds" && hasValue) {
            if (!ReadSeconds(arguments[++i], options.frameSeconds)) {
                errors << "gorvane-tool prove: --frame-seconds takes a frame time above 0 and up to 0.1\n";
                // The index has already moved on to the value, so the loop's own increment
                // continues after it.
                return 2;
            }
        } else if (!contentGiven && !argument.empty() && argument[0] != '-') {
            options.contentDirectory = argument;
            contentGiven = true;
        } else {
            errors << "gorvane-tool prove: unexpected argument \"" << argument << "\"\n";
            return 2;
        }
    }

    // Only the run's own lines; warnings and errors of the game still show.
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    const auto began = std::chrono::steady_clock::now();
    std::vector<Game::Headless::ProvedLevel> levels;
    std::string error;
    const bool ran = Game::Headless::ProveRun().Run(options, levels, error);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    int failed = 0;
    double played = 0.0;
    for (const Game::Headless::ProvedLevel& level : levels) {
        out << Game::Headless::ProveRun::Line(level) << '\n';
        failed += level.won ? 0 : 1;
        played += level.seconds;
    }
    if (!csvFile.empty()) {
        std::ofstream csv(csvFile);
        Game::Headless::ProveRun::WriteCsvHeader(csv);
        for (const Game::Headless::ProvedLevel& level : levels) {
            Game::Headless::ProveRun::WriteCsvRow(csv, level);
        }
        // A stream that failed to open stays failed through the writes, so this one test after the
        // rows covers that case too.
        if (!csv) {
            errors << "gorvane-tool prove: cannot write " << csvFile << '\n';
            return 1;
        }
    }
    if (!ran) {
        errors << "gorvane-tool prove: " << error << '\n';
        return 1;
    }
    // With 3 levels and 1 lost this prints "2 of 3 levels won" and the result is 1. `wall` is in
    // seconds, so 1.5 prints as 1500 ms.
    out << levels.size() - static_cast<size_t>(failed) << " of " << levels.size() << " levels won, "
        << static_cast<int>(played) << " s of play in " << static_cast<int>(wall * 1000.0) << " ms\n";
    return failed == 0 ? 0 : 1;
}

} // namespace gorvane::tool
