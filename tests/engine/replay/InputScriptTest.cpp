/*
 * Checks input scripts from JSON text to the state that Input reports, and back again through a
 * recording. InputScript::Parse turns text into events or an error, and InputScriptPlayer applies
 * the events due on a given frame to the global Input. Each simulated frame calls Input::NewFrame
 * first, then Apply, and only then reads or records the input. Script positions use a 1080 x 1920
 * reference space, while the tests run on a 540 x 960 screen so that a missing conversion shows.
 */
#include "engine/replay/InputScript.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputScript;

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::Screen::Set(540, 960);
    }
    // Input and Screen are global, so they are put back for whichever test runs next in this
    // process.
    void TearDown() override {
        Input::Reset();
        engine::Screen::Set(1080, 1920);
    }
};

TEST_F(InputScriptTest, BrokenScriptsNameEveryProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each problem is just a fragment of the expected message, so the wording around it can change
    // freely. A negative frame counts as no frame at all and gives the same message as a missing
    // one.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"moves": []})", "\"events\" list"},
        {R"({"events": [{"frame": 1}]})", "event 0: needs a \"type\""},
        {R"({"events": [{"frame": 1, "type": "jump"}]})", "unknown type \"jump\""},
        {R"({"events": [{"type": "press", "x": 1, "y": 2}]})", "needs a \"frame\" or \"time\""},
        {R"({"events": [{"frame": -3, "type": "press", "x": 1, "y": 2}]})", "needs a \"frame\" or \"time\""},
        {R"({"events": [{"frame": 1, "type": "press", "x": "left", "y": 2}]})",
         "needs numbers \"x\" and \"y\""},
        {R"({"events": [{"frame": 1, "type": "key", "key": "Banana"}]})", "unknown key \"Banana\""},
        {R"({"events": [{"frame": 1, "type": "tap"}]})", "needs a \"target\""},
        {R"({"events": [], "deltas": [0.016, 5]})", "frame times are seconds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(InputScriptTest, ADragPressesMovesEachFrameAndReleases) {
    std::string error;
    const auto script = InputScript::Parse(
        R"({"events": [{"time": 0.5, "type": "drag", "x": 0, "y": 0, "toX": 1080, "toY": 1920, "frames": 2}]})",
        error);
    ASSERT_TRUE(script) << error;
    engine::InputScriptPlayer player(*script);
    std::vector<engine::Vector3> positions;
    std::vector<bool> held;
    // Half a second is frame 30 at 60 frames a second, so the loop starts one frame early to see
    // the button still up. Frame 30 presses, frames 31 and 32 move by half the way each, and frame
    // 33 releases. Index 2 is therefore frame 31, at half of (1080, 1920) scaled by 0.5, which is
    // (270, 480).
    for (uint64_t frame = 29; frame <= 34; ++frame) {
        Input::NewFrame(1.0f / 60.0f);
        player.Apply(frame);
        positions.push_back(Input::MousePosition());
        held.push_back(Input::GetMouseButton(0));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(positions[2], engine::Vector3(270, 480, 0)); // reference space scaled to the 540x960 screen
    EXPECT_EQ(positions[3], engine::Vector3(540, 960, 0));
    EXPECT_TRUE(player.Finished());
}

TEST_F(InputScriptTest, ARecordingReplaysTheSameInput) {
    // Play a hand-written script while recording, then replay the recording.
    std::string error;
    // The events are not in frame order: the touch release on frame 9 is listed before the key
    // press on frame 8.
    const auto script = InputScript::Parse(R"({"events": [
        {"frame": 2, "type": "press", "x": 100, "y": 200},
        {"frame": 4, "type": "move", "x": 300, "y": 200},
        {"frame": 6, "type": "release", "x": 300, "y": 200},
        {"frame": 7, "type": "press", "pointer": "touch", "finger": 3, "x": 50, "y": 60},
        {"frame": 9, "type": "release", "pointer": "touch", "finger": 3, "x": 70, "y": 60},
        {"frame": 8, "type": "key", "key": "Space", "down": true},
        {"frame": 10, "type": "key", "key": "Space", "down": false}]})",
                                           error);
    ASSERT_TRUE(script) << error;
    // Plays a script for 14 frames and writes what Input reports on each as one string, so two
    // runs can be compared as a whole. The reset at the start keeps the first run's final state
    // out of the second.
    auto run = [](const InputScript& input, engine::InputRecorder* recorder) {
        Input::Reset();
        engine::InputScriptPlayer player(input);
        std::vector<std::string> trace;
        for (uint64_t frame = 0; frame < 14; ++frame) {
            Input::NewFrame(1.0f / 60.0f);
            player.Apply(frame);
            if (recorder != nullptr) {
                // Captured after Apply, so the recording holds this frame's input and not the
                // previous one's.
                recorder->Capture(frame, 1.0f / 60.0f);
            }
            const engine::Vector3 mouse = Input::MousePosition();
            trace.push_back(std::to_string(mouse.x) + "," + std::to_string(mouse.y) + "," +
                            std::to_string(Input::GetMouseButton(0)) + "," +
                            std::to_string(Input::TouchCount()) + "," +
                            std::to_string(Input::GetKey(engine::KeyCode::Space)));
        }
        return trace;
    };
    engine::InputRecorder recorder;
    const auto original = run(*script, &recorder);
    // Going through JSON text covers the writer as well as the recorder: whatever ToJson loses
    // would change the second trace.
    const auto reparsed = InputScript::Parse(recorder.Script().ToJson(), error);
    ASSERT_TRUE(reparsed) << error;
    EXPECT_EQ(reparsed->deltas.size(), 14u);
    EXPECT_EQ(run(*reparsed, nullptr), original);
}

TEST_F(InputScriptTest, ATapPressesAndReleasesOnTheResolvedElement) {
    std::string error;
    const auto script =
        InputScript::Parse(R"({"events": [{"frame": 1, "type": "tap", "target": "Canvas/Next"},
                                                          {"frame": 5, "type": "tap", "target": "Canvas/Gone"}]})",
                           error);
    ASSERT_TRUE(script);
    engine::InputScriptPlayer player(*script);
    // The resolver answers in screen pixels: (120, 80) arrives at the mouse unscaled, unlike
    // positions written in a script.
    player.SetTargetResolver([](std::string_view path) -> std::optional<engine::Vector2> {
        if (path == "Canvas/Next") {
            return engine::Vector2(120, 80);
        }
        return std::nullopt;
    });
    Input::NewFrame(0.016f);
    player.Apply(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(120, 80, 0));
    Input::NewFrame(0.016f);
    player.Apply(2);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Runs past frame 5, where the resolver finds no element. That tap is counted as missed and
    // playback goes on.
    for (uint64_t frame = 3; frame < 8; ++frame) {
        Input::NewFrame(0.016f);
        player.Apply(frame);
    }
    EXPECT_EQ(player.MissedTaps(), 1);
}

} // namespace
