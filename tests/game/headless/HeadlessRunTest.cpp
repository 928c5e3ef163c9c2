/*
 * Runs the whole game without a window through AppRunner and judges it from outside, by its exit
 * status, its summary line and the state dumps it writes. A test starts from Options, adds what it
 * needs, such as an input script, the bot or a dump file, and passes the result to Run. Tests that
 * need something extra in the scene hand Run a startup function that wraps the game's own. All
 * files live under one temporary folder per test, which exists only between SetUp and TearDown.
 */
#include "app/gorvane/GameBootstrap.h"
#include "engine/app/AppRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real game headless in this process, as `gorvane --headless ...` would.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("gorvane-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // Keeps the console to errors during the runs; TearDown puts the level back to Info for
        // the tests that follow.
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    }
    void TearDown() override {
        fs::remove_all(root);
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }
    // Common settings of a run. The fixed seed makes runs repeatable, and a different dataName
    // gives a run its own stores, while the same name lets a second run see what the first one
    // saved.
    engine::AppOptions Options(const std::string& dataName) const {
        engine::AppOptions options;
        options.headless = true;
        options.frames = 240;
        options.seed = 7;
        options.contentDirectory = std::string(GORVANE_SOURCE_DIR) + "/content";
        options.services.dataDirectory = (root / dataName).string();
        return options;
    }
    // Returns the exit status and, if asked, copies the standard output to line. The messages
    // stream is local and is dropped with the call.
    int Run(const engine::AppOptions& options, std::string* line = nullptr,
            const engine::GameStartup& start = gorvane::StartGame) {
        std::ostringstream out;
        std::ostringstream messages;
        const int status = engine::AppRunner::Run(options, start, out, messages, gorvane::GameRunHooks());
        if (line != nullptr) {
            *line = out.str();
        }
        return status;
    }
    static nlohmann::json ReadJson(const fs::path& path) {
        std::ifstream file(path);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the tests check with is_discarded before reading fields.
        return nlohmann::json::parse(file, nullptr, false);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = root / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game opens the file.
        std::ofstream(path) << text;
        return path.string();
    }
    // Starts the game with a button of its own on a canvas that outlives the splash.
    static engine::GameStartup StartWithButton(std::string name, engine::Vector2 anchor, engine::Vector2 size,
                                               std::function<void()> onClick = {}) {
        // Everything is captured by value, since the returned function is called after the
        // arguments of this one are gone.
        return [name = std::move(name), anchor, size,
                onClick = std::move(onClick)](const engine::AppOptions& options) {
            // The game starts first; if that fails the failure is passed on and no button is made.
            if (!gorvane::StartGame(options)) {
                return false;
            }
            engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
            engine::Object::DontDestroyOnLoad(canvas); // past the splash
            engine::ui::Button* button =
                engine::ui::UiFactory::CreateButton(name, canvas->GetTransform(), name);
            button->GetGameObject().GetComponent<engine::ui::RectTransform>()->Place(anchor, {0, 0}, size);
            if (onClick) {
                button->Clicked.Add(onClick);
            }
            return true;
        };
    }
    fs::path root;
};

TEST_F(HeadlessRunTest, ARecordedRunReplaysToTheSameState) {
    engine::AppOptions first = Options("first");
    first.inputScriptFile = Write("steer.json", R"({"events": [
        {"frame": 30, "type": "press", "x": 540, "y": 700},
        {"frame": 50, "type": "drag", "x": 540, "y": 700, "toX": 800, "toY": 700, "frames": 30},
        {"frame": 120, "type": "drag", "x": 800, "y": 700, "toX": 300, "toY": 700, "frames": 40},
        {"frame": 200, "type": "release", "x": 300, "y": 700}]})");
    // The first run is steered by the script and records its input at the same time.
    first.recordFile = (root / "recorded.json").string();
    first.dumpStateFile = (root / "first-dump.json").string();
    ASSERT_EQ(Run(first), 0);

    // A data folder of its own, so the replay does not begin with what the first run saved.
    engine::AppOptions replay = Options("replay");
    // Feeds in the recording and not steer.json, so it is the recorder's output that is put to the
    // test.
    replay.inputScriptFile = first.recordFile;
    replay.dumpStateFile = (root / "replay-dump.json").string();
    ASSERT_EQ(Run(replay), 0);

    const nlohmann::json a = ReadJson(first.dumpStateFile);
    const nlohmann::json b = ReadJson(replay.dumpStateFile);
    ASSERT_FALSE(a.is_discarded());
    // The whole dumps are compared, so a dump must not contain anything that differs from run to
    // run, such as wall-clock time.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["level"]["state"], "Started");
}

TEST_F(HeadlessRunTest, TheDumpAndTheExitLineHaveTheirFields) {
    engine::AppOptions options = Options("dump");
    options.autoplay = true;
    options.dumpStateFile = (root / "dump.json").string();
    options.dumpFilter = "SplineFollower,RelativeFollower";
    // In seconds of game time. The files are named by frame, and one second is 60 frames, hence
    // dump-60 and dump-180 below.
    options.dumpEvery = 1.0f;
    std::string line;
    ASSERT_EQ(Run(options, &line), 0);
    const nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << line;
    for (const char* field :
         {"frames", "seconds", "wallMs", "errors", "warnings", "levelIndex", "levelNumber", "state"}) {
        EXPECT_TRUE(summary.contains(field)) << field;
    }
    EXPECT_EQ(summary["frames"], 240);
    EXPECT_EQ(summary["state"], "Started");

    const nlohmann::json dump = ReadJson(options.dumpStateFile);
    for (const char* field :
         {"time", "frame", "settings", "saves", "level", "analytics", "remote", "components"}) {
        EXPECT_TRUE(dump.contains(field)) << field;
    }
    EXPECT_EQ(dump["level"]["template"], "Level1");
    EXPECT_EQ(dump["settings"]["CurrentLevelIndex"], 0);
    // Remote values are dumped as text, so this is the string "false" and not a JSON boolean.
    EXPECT_EQ(dump["remote"]["remote_is_active"], "false");
    // The filter names two types, and the scene holds two components that match it.
    ASSERT_EQ(dump["components"].size(), 2u);
    for (const auto& component : dump["components"]) {
        EXPECT_TRUE(component["type"] == "SplineFollower" || component["type"] == "RelativeFollower");
    }
    EXPECT_TRUE(fs::exists(root / "dump-60.json")); // the series, every second
    EXPECT_TRUE(fs::exists(root / "dump-180.json"));
}

TEST_F(HeadlessRunTest, TheBotStartsTheRunBesideAPanelOverItsUsualSpot) {
    // A wide button across the lower middle of the screen, where the bot's finger goes down when
    // nothing is there; a press on it would not be the run's first touch.
    const engine::GameStartup withPanel = StartWithButton("Panel", {0.5f, 0.35f}, {1000, 160});
    engine::AppOptions options = Options("panel");
    options.autoplay = true;
    options.frames = 300;
    std::string line;
    ASSERT_EQ(Run(options, &line, withPanel), 0);
    const nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << line;
    EXPECT_EQ(summary["state"], "Started");
}

TEST_F(HeadlessRunTest, StrictFailsARunThatLoggedAnError) {
    // Wraps the normal startup and logs one error after it, while still reporting the start's own
    // result.
    const engine::GameStartup noisy = [](const engine::AppOptions& options) {
        const bool started = gorvane::StartGame(options);
        engine::Log::Error("test", "something went wrong");
        return started;
    };
    engine::AppOptions options = Options("strict");
    // Few frames are enough, as the error is logged during startup.
    options.frames = 10;
    // Without strict the logged error does not affect the exit status.
    EXPECT_EQ(Run(options, nullptr, noisy), 0);
    options.strict = true;
    std::string line;
    EXPECT_EQ(Run(options, &line, noisy), engine::AppRunner::StrictFailure);
    // One error and not two, although both runs logged one: the count covers a single run.
    EXPECT_NE(line.find("\"errors\":1"), std::string::npos) << line;
}

TEST_F(HeadlessRunTest, AScriptTapsAUiButtonByItsPathOrItsName) {
    // Captured by reference in the click handler, which is fine because Run returns before this
    // local goes out of scope.
    int clicks = 0;
    const engine::GameStartup withButton =
        StartWithButton("Next", {0.5f, 0.2f}, {400, 160}, [&clicks] { ++clicks; });
    engine::AppOptions options = Options("tap");
    // Leaves 20 frames after the last scripted tap at frame 80.
    options.frames = 100;
    // After the splash, whose loading screen takes every tap while it is up.
    options.inputScriptFile =
        Write("tap.json", R"({"events": [{"frame": 60, "type": "tap", "target": "Canvas/Next"},
                                         {"frame": 70, "type": "tap", "target": "Next"},
                                         {"frame": 80, "type": "tap", "target": "Canvas/Missing"}]})");
    std::string line;
    ASSERT_EQ(Run(options, &line, withButton), 0);
    // The full path and the bare name each reach the button once. The third target does not exist;
    // it is counted as a missed tap and the run still ends with status 0.
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(line.find("\"missedTaps\":1"), std::string::npos) << line;
}

} // namespace
