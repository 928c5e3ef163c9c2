/*
 * Exercises remote configuration values drawn from three sources: a fetched file, a named flag
 * file and command-line flags. Each test writes files into a temporary directory, builds the
 * object on their paths and reads values through the string, boolean and key lookups. Most checks
 * pair a value with a caller's default to show which of the two came back. Log captures count the
 * warnings, because a bad source must be reported once and not on every read.
 */
#include "engine/core/Log.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/storage/Utf8.h"
#include "tests/engine/storage/TempDirectory.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using test::TempDirectory;

class RemoteConfigTest : public ::testing::Test {
protected:
    TempDirectory dir;
    // These paths are built from dir, so dir must stay declared above them. Neither file exists
    // until a test writes it.
    std::string fetched = dir.File("remote_config.json");
    std::string flagFile = dir.File("flags.json");
};

TEST_F(RemoteConfigTest, PrecedenceRisesFromFetchedFileToFlagFileToFlags) {
    TempDirectory::Write(fetched, R"({"a": "fetched", "b": "fetched", "c": "fetched"})");
    TempDirectory::Write(flagFile, R"({"b": "file", "c": "file"})");
    // Key c is in all three sources and twice among the flags, where the later entry wins. Key e
    // is set to an empty string, which counts as a value and keeps the default out.
    DesktopRemoteConfig remote(fetched, flagFile, {{"c", "flag"}, {"c", "last flag"}, {"e", ""}});
    EXPECT_EQ(remote.GetString("a"), "fetched");
    EXPECT_EQ(remote.GetString("b"), "file");
    EXPECT_EQ(remote.GetString("c"), "last flag");
    EXPECT_EQ(remote.GetString("d", "default"), "default");
    EXPECT_TRUE(remote.HasKey("e"));
    EXPECT_EQ(remote.GetString("e", "default"), "");
}

TEST_F(RemoteConfigTest, EveryCallSeesTheFilesAsTheyAreNow) {
    // One object serves the whole test, so each new answer must come from the file's current
    // state, including its removal at the end.
    DesktopRemoteConfig remote(fetched, "", {});
    EXPECT_FALSE(remote.GetBool("remote_is_active", false));
    TempDirectory::Write(fetched, R"({"remote_is_active": true})");
    EXPECT_TRUE(remote.GetBool("remote_is_active", false));
    TempDirectory::Write(fetched, R"({"remote_is_active": false, "x": 1})");
    // The default is the opposite of the expected answer, so a file that was not read would show.
    EXPECT_FALSE(remote.GetBool("remote_is_active", true));
    std::remove(fetched.c_str());
    EXPECT_TRUE(remote.GetBool("remote_is_active", true));
}

TEST_F(RemoteConfigTest, AnUnreadableFileGivesOneWarningAndNoValues) {
    // The second and third cases are valid JSON, but their top level is not an object. The last
    // two exceed a limit on nesting or size. In each case the flag file is ignored as a whole and
    // the fetched file's value shows through.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"level_orders\": "},
        {"a list", R"(["level_orders"])"},
        {"a string", R"("level_orders")"},
        {"too deep", "{\"level_orders\": " + std::string(500, '[') + std::string(500, ']') + "}"},
        {"too large", "{\"level_orders\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}"},
    };
    TempDirectory::Write(fetched, R"({"level_orders": "from the fetched file"})");
    for (const auto& [name, text] : cases) {
        TempDirectory::Write(flagFile, text);
        // Capture and object are new for each case, so the count of 1 covers three reads of one
        // bad file.
        LogCapture capture;
        DesktopRemoteConfig remote(fetched, flagFile, {});
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(remote.GetString("level_orders"), "from the fetched file") << name;
        }
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1) << name;
    }
}

TEST_F(RemoteConfigTest, OnlyAMissingFileThatWasAskedForIsWorthAWarning) {
    LogCapture capture;
    DesktopRemoteConfig remote(fetched, dir.File("named-but-missing.json"), {});
    EXPECT_EQ(remote.GetString("level_orders", "none"), "none");
    EXPECT_EQ(remote.GetString("level_orders", "none"), "none");
    // Two files are missing and each is needed by two reads, yet only the named flag file is
    // reported, and once.
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "named-but-missing.json"));
}

TEST_F(RemoteConfigTest, BooleansReadCommonSpellingsAndWarnOnceAboutOthers) {
    // Letter case and surrounding white space are ignored, so " yes\n" reads as true.
    const std::pair<const char*, bool> words[] = {{"true", true}, {"TRUE", true}, {" yes\n", true},
                                                  {"1", true},    {"On", true},   {"false", false},
                                                  {"0", false},   {"off", false}, {"No", false}};
    for (const auto& [word, expected] : words) {
        DesktopRemoteConfig remote(fetched, "", {{"remote_is_active", word}});
        EXPECT_EQ(remote.GetBool("remote_is_active", !expected), expected) << word;
    }
    LogCapture capture;
    DesktopRemoteConfig remote(fetched, "", {{"remote_is_active", "maybe"}, {"empty", ""}});
    EXPECT_TRUE(remote.GetBool("remote_is_active", true));
    EXPECT_FALSE(remote.GetBool("remote_is_active", false));
    EXPECT_TRUE(remote.GetBool("empty", true));
    // "maybe" is read twice but warned about once, and the empty value adds the second warning.
    // Both fall back to the caller's default.
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 2);
}

TEST_F(RemoteConfigTest, ValuesOfOtherJsonKindsArriveAsTheirJsonText) {
    TempDirectory::Write(fetched, R"({"level_orders": {"defaults": ["Level 2", "Level 1"], "randoms": []},
                                      "remote_is_active": true, "speed": 2.5, "gone": null})");
    DesktopRemoteConfig remote(fetched, "", {});
    // An object is handed out as JSON text, so the caller has to parse it again. A null, like
    // "gone" below, counts as a missing key.
    const nlohmann::json orders = nlohmann::json::parse(remote.GetString("level_orders"));
    EXPECT_EQ(orders["defaults"], nlohmann::json({"Level 2", "Level 1"}));
    EXPECT_TRUE(remote.GetBool("remote_is_active", false));
    EXPECT_EQ(remote.GetString("speed"), "2.5");
    EXPECT_FALSE(remote.HasKey("gone"));
}

TEST_F(RemoteConfigTest, UntrustedTextIsSafeForTheJsonReader) {
    TempDirectory::Write(fetched, R"({"from_file": "a\u0000b"})");
    LogCapture capture;
    // The fetched file holds an escaped NUL that appears only after parsing. The flag with a NUL
    // needs its length of 3 spelled out, or the string would end at "x".
    DesktopRemoteConfig remote(fetched, "",
                               {{"level_orders", "{\"defaults\": [\"Level\xff 1\"], \"randoms\": []}"},
                                {"with_nul", std::string("x\0y", 3)},
                                {"deep", std::string(100000, '[')},
                                {"bad\xc3 key", "1"}});
    for (const char* key : {"from_file", "level_orders", "with_nul"}) {
        const std::string value = remote.GetString(key);
        EXPECT_TRUE(Utf8::IsValid(value)) << key;
        EXPECT_EQ(value.find('\0'), std::string::npos) << key;
    }
    // Bad bytes become replacement characters, so the reader still gets the order it was sent.
    const nlohmann::json orders = nlohmann::json::parse(remote.GetString("level_orders"));
    // The byte FF cannot occur in UTF-8, so U+FFFD, which is EF BF BD, takes its place. The space
    // also ends the hex escape, which would otherwise take in the digit 1.
    EXPECT_EQ(orders["defaults"][0], "Level\xEF\xBF\xBD 1");
    // The deeply nested value is dropped along with its key, unlike the texts above, which are
    // repaired and kept.
    EXPECT_FALSE(remote.HasKey("deep"));
    // Keys are repaired too, so a lookup has to use the repaired spelling.
    EXPECT_TRUE(remote.HasKey("bad\xEF\xBF\xBD key"));
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1);
}

} // namespace
} // namespace engine
