/*
 * Runs the whole application headless for two frames and checks what its caller sees: the exit
 * status, the JSON summary on one stream and the error lines on the other. The cases go through
 * the stages at which a run can fail: output paths and the data directory it cannot use, files the
 * game reports as unwritten, and errors counted under strict mode. The last case follows where
 * settings land on disk. Startup callbacks serve as probes, since they execute inside the run
 * while its services are in place.
 */
#include "engine/app/AppRunner.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/app/AppTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class RunOutputTest : public apptest::AppFixture {
protected:
    // The base set-up comes first, so these options are laid over what it prepares. The frame
    // count of 2 is what the summary check further down looks for.
    void SetUp() override {
        AppFixture::SetUp();
        options.headless = true;
        options.frames = 2;
    }

    // Every call appends to the same two streams, so a test that runs twice must clear a stream
    // before it matches text from the second run.
    int Run(const engine::GameStartup& start = nullptr, const engine::RunHooks& hooks = {}) {
        return engine::AppRunner::Run(options, start, out, messages, hooks);
    }

    std::ostringstream out;
    std::ostringstream messages;
};

TEST_F(RunOutputTest, AnOutputThatCannotBeWrittenFailsBeforeTheFirstFrame) {
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run looks at the path.
    std::ofstream(directory / "plain-file") << "x";
    struct Case {
        const char* name;
        // A pointer to member lets one loop fill a different path option in each case.
        std::string engine::AppOptions::*field;
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {"dump in a missing folder", &engine::AppOptions::dumpStateFile,
         (directory / "missing" / "state.json").string(), "cannot write --dump-state"},
        {"record onto a directory", &engine::AppOptions::recordFile, directory.string(), "it is a directory"},
        {"dump below a file", &engine::AppOptions::dumpStateFile,
         (directory / "plain-file" / "s.json").string(), "there is no directory"},
    };
    for (const Case& c : cases) {
        engine::AppOptions asked = options;
        // Member access binds tighter than .*, so this reads c.field first and then assigns to
        // that option of the copy. The fixture's own options stay unchanged for the next case.
        asked.*c.field = c.path;
        std::ostringstream runOut;
        std::ostringstream runMessages;
        bool started = false;
        const int status = engine::AppRunner::Run(
            asked,
            [&started](const engine::AppOptions&) {
                // Set only if the run gets as far as the startup callback, so a flag still false
                // proves that the path was rejected earlier.
                started = true;
                return true;
            },
            runOut, runMessages);
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_FALSE(started) << c.name;
        EXPECT_NE(runMessages.str().find(c.said), std::string::npos) << c.name << ": " << runMessages.str();
        // The first newline is also the last character, so the message is a single finished line.
        // On an empty string both sides would be npos; the check above is what proves that
        // something was said.
        EXPECT_EQ(runMessages.str().find('\n'), runMessages.str().size() - 1)
            << "one line: " << runMessages.str();
    }
}

TEST_F(RunOutputTest, AnUnusableDataDirectoryFailsTheRun) {
    std::ofstream(directory / "plain-file") << "x";
    options.services.dataDirectory = (directory / "plain-file" / "data").string();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(messages.str().find("cannot use the data directory"), std::string::npos) << messages.str();
}

TEST_F(RunOutputTest, AFileTheGameFailedToWriteFailsTheRunAfterItsSummary) {
    engine::RunHooks hooks;
    // A non-empty string from this hook turns the run into status 1. The text is printed with the
    // program's prefix, and the summary is still written.
    hooks.outputError = [] {
        return std::string("cannot write the state dump: disk full");
    };
    EXPECT_EQ(Run(nullptr, hooks), 1);
    EXPECT_NE(messages.str().find("gorvane: cannot write the state dump: disk full"), std::string::npos);
    EXPECT_NE(out.str().find("\"frames\":2"), std::string::npos) << out.str();
}

TEST_F(RunOutputTest, StrictCountsTheErrorsInWords) {
    options.strict = true;
    // Builds a startup callback that logs the given number of errors and then succeeds, so the
    // strict count alone can fail the run.
    const auto logging = [](int errors) {
        return [errors](const engine::AppOptions&) {
            // Lives only as long as the callback. Errors logged during its lifetime must still
            // reach the strict count.
            engine::LogCapture quiet;
            for (int i = 0; i < errors; ++i) {
                engine::Log::Error("test", "broken");
            }
            return true;
        };
    };
    EXPECT_EQ(Run(logging(1)), engine::AppRunner::StrictFailure);
    EXPECT_NE(messages.str().find("gorvane: 1 error was logged (--strict)"), std::string::npos)
        << messages.str();
    // Without this the second search would run over both messages. The second run expects 2 and
    // not 3, so the count starts again with each run.
    messages.str("");
    EXPECT_EQ(Run(logging(2)), engine::AppRunner::StrictFailure);
    EXPECT_NE(messages.str().find("gorvane: 2 errors were logged (--strict)"), std::string::npos)
        << messages.str();
}

TEST_F(RunOutputTest, RunsWithoutAPlayerUseAScratchDataDirectoryAndLeaveTheRealOneAlone) {
    // Deliberately not created here: if it exists after the run, the run made it.
    const std::filesystem::path home = directory / "xdg";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // An empty name is what makes the run choose a scratch directory; the last part of the test
    // names one instead.
    options.services.dataDirectory.clear();
    std::string used;
    const auto start = [&used](const engine::AppOptions&) {
        // The path has to be read during the run, because the directory is gone once the run
        // returns.
        used = engine::Services::DataDirectoryPath();
        engine::Services::Settings().SetInt("CurrentLevelIndex", 5);
        return engine::Services::Settings().Save();
    };
    EXPECT_EQ(Run(start), 0);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_NE(used.find("gorvane-run-"), std::string::npos) << used;
    EXPECT_FALSE(std::filesystem::exists(used)) << "removed when the run ends";
    EXPECT_FALSE(std::filesystem::exists(home)) << "the player's data directory is never touched";

    // A run that names its data directory keeps what it saved there.
    options.services.dataDirectory = (directory / "named").string();
    EXPECT_EQ(Run(start), 0);
    // A new store reads the file back, so the 5 must have come from disk and not from the run's
    // memory.
    EXPECT_EQ(
        engine::SettingsStore((directory / "named" / "settings.json").string()).GetInt("CurrentLevelIndex"),
        5);
}

} // namespace
