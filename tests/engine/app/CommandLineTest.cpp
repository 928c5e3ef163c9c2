/*
 * Checks how CommandLine::Parse turns a list of arguments into options, or into error messages
 * when something is wrong. The list holds the arguments alone, without the program's name. Good
 * input is read back field by field, while bad input runs through a parameterised test that pairs
 * arguments with a fragment of the expected message. The help text is checked against a list of
 * flags.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::CommandLine;

TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
    // The list mixes the two forms, a value as the next argument and a value after an equals sign.
    // For --remote, which itself takes KEY=VALUE, the second form has two equals signs: the first
    // ends the flag and the next splits level_orders from {}.
    const CommandLine::Result result = CommandLine::Parse(std::vector<std::string>{
        "--headless", "--data-dir", "/tmp/save", "--content=levels", "--seed", "1234", "--remote",
        "remote_is_active=true", "--remote=level_orders={}", "--remote-config", "remote.json", "--window",
        "720x1280", "--seconds=2.5", "--frames", "90", "--uncapped", "--scene", "SoldierShowcase"});
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    const engine::AppOptions& options = result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.services.dataDirectory, "/tmp/save");
    EXPECT_EQ(options.contentDirectory, "levels");
    EXPECT_EQ(options.seed, 1234u);
    // Repeating --remote adds an override and keeps the order given. The size is asserted because
    // the lines below index into the list.
    ASSERT_EQ(options.services.remoteOverrides.size(), 2u);
    EXPECT_EQ(options.services.remoteOverrides[0].key, "remote_is_active");
    EXPECT_EQ(options.services.remoteOverrides[1].value, "{}");
    EXPECT_EQ(options.services.remoteConfigFile, "remote.json");
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_EQ(options.seconds, 2.5f);
    EXPECT_EQ(options.frames, 90u);
    EXPECT_TRUE(options.uncapped);
    EXPECT_EQ(options.scene, "SoldierShowcase");
    EXPECT_FALSE(options.Screenshot());
}

TEST(CommandLineTest, DefaultsAreAPortraitWindowAndTheContentFolder) {
    const CommandLine::Result result = CommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(result.Ok());
    EXPECT_FALSE(result.options.headless);
    EXPECT_EQ(result.options.windowWidth, 540);
    EXPECT_EQ(result.options.windowHeight, 960);
    EXPECT_EQ(result.options.contentDirectory, "") << "found next to the executable at run time";
    EXPECT_EQ(result.options.scene, "") << "the build's first scene: the splash";
    // Left empty instead of zero, so that a run without a seed can be told from one given --seed
    // 0.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.seconds.has_value());

    const CommandLine::Result shot =
        CommandLine::Parse(std::vector<std::string>{"--screenshot", "a.png", "--at", "1.5"});
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.options.screenshotFile, "a.png");
    EXPECT_FLOAT_EQ(shot.options.screenshotAt, 1.5f);
    EXPECT_TRUE(CommandLine::Parse(std::vector<std::string>{"-h"}).options.help);
}

// The message is a fragment, which lets a case leave out the parts of the wording it does not care
// about.
struct BadCase {
    std::vector<std::string> arguments;
    std::string message;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, SaysWhatIsWrong) {
    const CommandLine::Result result = CommandLine::Parse(GetParam().arguments);
    ASSERT_FALSE(result.Ok());
    bool found = false;
    for (const std::string& error : result.errors) {
        // One bad argument may produce several errors, so it is enough that one of them holds the
        // fragment.
        found = found || error.find(GetParam().message) != std::string::npos;
    }
    EXPECT_TRUE(found) << "got: " << result.errors.front();
}

// Several cases sit on an edge. The twenty nines exceed the largest 64-bit number,
// 18446744073709551615, so they must be refused and not wrapped. The value nan compares false with
// everything, so a plain check for zero or less would let it through. 0x960 has the right form but
// a width of zero. The -3 after --seed is taken as its value, not as another option.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineErrorTest,
    ::testing::Values(BadCase{{"--fast"}, "unknown option '--fast'"},
                      BadCase{{"--seed"}, "--seed needs a value"},
                      BadCase{{"--seed", "-3"}, "'-3' is not a whole number"},
                      BadCase{{"--seed", "99999999999999999999"}, "is not a whole number"},
                      BadCase{{"--window", "540"}, "is not WIDTHxHEIGHT"},
                      BadCase{{"--window", "0x960"}, "is not WIDTHxHEIGHT"},
                      BadCase{{"--seconds", "0"}, "not a positive number"},
                      BadCase{{"--seconds", "nan"}, "not a positive number"},
                      BadCase{{"--frames", "ten"}, "not a positive whole number"},
                      BadCase{{"--at", "2"}, "--at needs --screenshot"},
                      BadCase{{"--screenshot", "a.png", "--at", "-1"}, "from 0 to 3600"},
                      BadCase{{"--screenshot", "a.png", "--headless"}, "cannot run --headless"},
                      BadCase{{"--headless=yes"}, "--headless takes no value"},
                      BadCase{{"--remote", "novalue"}, "--remote needs KEY=VALUE"},
                      BadCase{{"--data-dir"}, "--data-dir needs a directory"},
                      BadCase{{"--scene", "../Game"}, "'../Game' is not a scene name"}));

TEST(CommandLineTest, HelpNamesEveryFlag) {
    // The space after --remote in the list matters: without it, --remote-config alone would
    // satisfy the search.
    const std::string help = CommandLine::HelpText("gorvane");
    for (const char* flag :
         {"--headless", "--data-dir", "--content", "--seed", "--remote ", "--remote-config", "--window",
          "--seconds", "--frames", "--screenshot", "--at", "--scene", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

} // namespace
