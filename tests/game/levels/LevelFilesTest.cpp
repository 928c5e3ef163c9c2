/*
 * Checks that a mistake in a level file's override is reported at the right place. Each case puts
 * one faulty override into a small level built on the shared base, adds it to the opened content
 * and searches the store's errors for those of that level. The cases depend on the base having a
 * Track with a Spline, a Ground without one and a LevelEnd, so renaming these there changes the
 * results here.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "game/GameStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level file places the shared level base and overrides what differs; a mistake in an override
// is reported with the level's file, the object inside the placed base and the field.
struct BrokenOverride {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* name;
    // One JSON object, placed as it is into the overrides list. As a member name the word is
    // legal, since C++ reserves it only in certain places.
    const char* override;
    // The path starts at the level's own name. A mistake inside a placed object gives
    // "Broken/Track", while a path that is not found or an unknown key gives just "Broken".
    const char* object;
    const char* field;
    // Compared as a part of the message, so the rest of the wording may change.
    const char* message;
};

class LevelFilesTest : public ::testing::TestWithParam<BrokenOverride> {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The errors are expected, so they are kept off the console.
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Exception);
        Game::RegisterAllTypes();
        // Loads the real content, because the level needs its base. If this fails, the test body
        // is not run.
        ASSERT_TRUE(engine::ResourceStore::Get().Open(std::string(GORVANE_SOURCE_DIR) + "/content"));
    }
    // Restores the console level as well, since it would otherwise carry over to later tests.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }
};

TEST_P(LevelFilesTest, NamesFileObjectAndField) {
    const BrokenOverride& broken = GetParam();
    const std::string level = std::string(R"({"type": "Template", "root": {"template": "LevelBase",
        "name": "Broken", "overrides": [)") +
                              broken.override + "]}}";
    engine::ResourceStore& store = engine::ResourceStore::Get();
    // Added under the name Broken, which the errors report as Broken.json.
    store.AddText("Broken", level, "Levels");
    bool found = false;
    for (const engine::ContentError& error : store.Errors()) {
        // Errors of other files are passed over. Every error of this level must match, so one
        // mistake may not cause a second, different report.
        if (error.file == "Broken.json") {
            EXPECT_EQ(error.object, broken.object) << error.ToString();
            EXPECT_EQ(error.field, broken.field) << error.ToString();
            EXPECT_NE(error.message.find(broken.message), std::string::npos) << error.ToString();
            found = true;
        }
    }
    // Without this, an empty error list would pass, as the loop would have checked nothing.
    EXPECT_TRUE(found) << broken.override;
}

// Covers an object that is missing, a field that is unknown, a component that is missing, a point
// with two numbers instead of three, and a misspelt key. The function at the end turns each case's
// name into the test name.
INSTANTIATE_TEST_SUITE_P(
    BrokenOverrides, LevelFilesTest,
    ::testing::Values(BrokenOverride{"MissingObject",
                                     R"({"path": "Trak", "component": "Spline", "fields": {"points": []}})",
                                     "Broken", "overrides", "no object at \"Trak\""},
                      BrokenOverride{"UnknownField",
                                     R"({"path": "Track", "component": "Spline", "fields": {"pointz": []}})",
                                     "Broken/Track", "Spline.pointz", "unknown field of Spline"},
                      BrokenOverride{"MissingComponent",
                                     R"({"path": "Ground", "component": "Spline", "fields": {"points": []}})",
                                     "Broken/Ground", "Spline", "has no Spline to override"},
                      BrokenOverride{
                          "WrongValue",
                          R"({"path": "Track", "component": "Spline", "fields": {"points": [[0, 0]]}})",
                          "Broken/Track", "Spline.points[0]", "expected [x, y, z]"},
                      BrokenOverride{"UnknownKey", R"({"path": "LevelEnd", "positon": [0, 0, 200]})",
                                     "Broken", "positon", "unknown key"}),
    [](const ::testing::TestParamInfo<BrokenOverride>& param) { return std::string(param.param.name); });

} // namespace
