/*
 * Checks the parser that takes the services' own flags out of a command line. Recognised flags
 * fill the options, other arguments are passed on in order, and malformed flags become error
 * messages.
 */
#include "engine/services/ServiceCommandLine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ServiceCommandLineTest, TakesTheServicesFlagsAndLeavesTheRest) {
    const char* argv[] = {"gorvane",
                          "--headless",
                          "--data-dir",
                          "/tmp/my data",
                          "--remote",
                          "remote_is_active=true",
                          "--remote=level_orders={\"defaults\":[\"A=B\"]}",
                          "--remote-config=/etc/remote.json",
                          "--frames",
                          "60"};
    // This form takes the raw argument array and skips the program name, which is why it is absent
    // from the remaining list. The other tests pass a vector holding arguments only.
    const auto result = ServiceCommandLine::Parse(static_cast<int>(std::size(argv)), argv);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.options.dataDirectory, "/tmp/my data");
    EXPECT_EQ(result.options.remoteConfigFile, "/etc/remote.json");
    // A key ends at its first equals sign, so the one inside "A=B" stays in the value. Overrides
    // keep their command-line order.
    const std::vector<RemoteOverride> overrides{{"remote_is_active", "true"},
                                                {"level_orders", "{\"defaults\":[\"A=B\"]}"}};
    EXPECT_EQ(result.options.remoteOverrides, overrides);
    EXPECT_EQ(result.remaining, (std::vector<std::string>{"--headless", "--frames", "60"}));
}

TEST(ServiceCommandLineTest, MalformedFlagsAreReportedOneByOne) {
    // An empty directory after the equals sign is treated like a missing one. The two --remote
    // failures differ: "novalue" has no equals sign, while "=value" has nothing before it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--remote-config"}, "--remote-config needs a file"},
        {{"--remote"}, "--remote needs KEY=VALUE"},
        {{"--remote", "novalue"}, "--remote needs KEY=VALUE, got 'novalue'"},
        {{"--remote", "=value"}, "--remote needs a key before '=', got '=value'"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = ServiceCommandLine::Parse(arguments);
        ASSERT_EQ(result.errors.size(), 1u) << arguments.front();
        EXPECT_EQ(result.errors.front(), message);
        // A malformed flag and its argument are consumed, not passed on as unknown.
        EXPECT_TRUE(result.remaining.empty());
    }
}

TEST(ServiceCommandLineTest, AnEmptyValueIsAValue) {
    const auto result = ServiceCommandLine::Parse(std::vector<std::string>{"--remote", "level_orders="});
    ASSERT_TRUE(result.Ok());
    // An empty text is accepted here, unlike for --data-dir, because only the key of an override
    // must be non-empty.
    EXPECT_EQ(result.options.remoteOverrides, (std::vector<RemoteOverride>{{"level_orders", ""}}));
}

} // namespace
} // namespace engine
