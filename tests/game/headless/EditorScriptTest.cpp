#include "app/gorvane/GameBootstrap.h"
#include "engine/app/AppRunner.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

const nlohmann::json* FollowOffset(const nlohmann::json& dump, const std::string& camera) {
    for (const nlohmann::json& component : dump["components"]) {
        if (component.value("object", "") == camera && component.value("type", "") == "VirtualCamera") {
            return &component["fields"]["followOffset"];
        }
    }
    return nullptr;
}

// The shipped editor driven headless by the shipped input script (hold the corner, type the code,
// move and save RunnerCam's offset, load the third listed level), then the game started again on
// the same data.
TEST(EditorScriptTest, TheScriptLoadsAListedLevelAndItsSavedCameraOffsetOutlivesARestart) {
    const fs::path root = fs::temp_directory_path() / ("gorvane-editor-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    engine::AppOptions options;
    options.headless = true;
    options.frames = 420;
    options.seed = 7;
    options.contentDirectory = std::string(GORVANE_SOURCE_DIR) + "/content";
    options.services.dataDirectory = (root / "data").string();
    options.inputScriptFile = std::string(GORVANE_SOURCE_DIR) + "/tools/scripts/open-editor.json";
    options.dumpStateFile = (root / "editor.json").string();
    std::ostringstream out;
    std::ostringstream messages;
    ASSERT_EQ(engine::AppRunner::Run(options, gorvane::StartGame, out, messages, gorvane::GameRunHooks()), 0)
        << messages.str();
    EXPECT_NE(out.str().find("\"missedTaps\":0"), std::string::npos) << out.str();

    const nlohmann::json edited = ReadJson(options.dumpStateFile);
    ASSERT_FALSE(edited.is_discarded());
    EXPECT_EQ(edited["level"]["template"], "Level3");
    // Loaded for a look: the player's stored level stays where it was.
    EXPECT_EQ(edited["settings"].value("CurrentLevelIndex", 0), 0);
    ASSERT_TRUE(edited["saves"].contains("RunnerCam")) << edited["saves"].dump();
    const nlohmann::json saved = edited["saves"]["RunnerCam"];
    const nlohmann::json* authored = FollowOffset(edited, "RunnerCam");
    ASSERT_NE(authored, nullptr);
    EXPECT_NE(saved, *authored) << "the script moves the offset";

    // Started again: the player's own level, with the saved offset on its runner camera.
    options.inputScriptFile.clear();
    options.autoplay = true;
    options.frames = 180;
    options.dumpStateFile = (root / "restarted.json").string();
    ASSERT_EQ(engine::AppRunner::Run(options, gorvane::StartGame, out, messages, gorvane::GameRunHooks()), 0)
        << messages.str();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    const nlohmann::json restarted = ReadJson(options.dumpStateFile);
    ASSERT_FALSE(restarted.is_discarded());
    EXPECT_EQ(restarted["level"]["template"], "Level1");
    const nlohmann::json* offset = FollowOffset(restarted, "RunnerCam");
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(*offset, saved);
    fs::remove_all(root);
}

} // namespace
