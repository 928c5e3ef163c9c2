/*
 * Checks a settings store through its public calls: typed defaults, persistence across a save and
 * a reload, encoding of odd keys and text, and a failing write. Each test gets its own empty
 * directory, so the file starts out missing. A restart is imitated by letting one store go out of
 * scope and building a second one on the same path. Log output is part of what is tested, so
 * several tests set up a LogCapture before the store is built and count what loading and saving
 * report.
 */
#include "engine/storage/SettingsStore.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using test::TempDirectory;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Must stay above path: members are initialised in declaration order, and path is built from
    // dir.
    TempDirectory dir;
    std::string path = dir.File("settings.json");
};

TEST_F(SettingsStoreTest, FirstRunReadsDefaultsWithoutWarnings) {
    // Set up ahead of the store so that a complaint about the missing file during construction
    // would be counted too.
    LogCapture capture;
    const SettingsStore settings(path);
    EXPECT_EQ(settings.GetInt("CurrentLevelIndex", 0), 0);
    EXPECT_EQ(settings.GetInt("DisplayingLevel", 1), 1);
    EXPECT_EQ(settings.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetString("Name", "none"), "none");
    EXPECT_TRUE(capture.Lines().empty());
    // Reading defaults must not create the file.
    EXPECT_FALSE(TempDirectory::Exists(path));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartOnlyAfterSave) {
    {
        SettingsStore settings(path);
        settings.SetInt("CurrentLevelIndex", 7);
        settings.SetInt("Negative", std::numeric_limits<int>::min());
        settings.SetFloat("Volume", 0.1f);
        // Below the smallest normal float (about 1.18e-38), so this covers a subnormal that
        // printing or parsing could flush to zero.
        settings.SetFloat("Tiny", 1e-38f);
        settings.SetFloat("Huge", std::numeric_limits<float>::max());
        // JSON has no number for NaN or infinity, so these two need a form of their own to come
        // back.
        settings.SetFloat("NotANumber", std::nanf(""));
        settings.SetFloat("Infinite", -std::numeric_limits<float>::infinity());
        settings.SetString("Empty", "");
        settings.SetString("Name", "Sörën \"the\" 🎮\n\t\\");
        ASSERT_TRUE(settings.Save());
        // Set after the save and dropped with the store; leaving the scope must not write it.
        settings.SetInt("Unsaved", 1);
    }
    const SettingsStore settings(path);
    EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), 7);
    EXPECT_EQ(settings.GetInt("Negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(settings.GetFloat("Tiny"), 1e-38f);
    EXPECT_EQ(settings.GetFloat("Huge"), std::numeric_limits<float>::max());
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(settings.GetFloat("NotANumber")));
    EXPECT_EQ(settings.GetFloat("Infinite"), -std::numeric_limits<float>::infinity());
    // A stored empty string has to be told apart from a missing key, hence the non-empty default
    // in the next check.
    EXPECT_TRUE(settings.HasKey("Empty"));
    EXPECT_EQ(settings.GetString("Empty", "default"), "");
    EXPECT_EQ(settings.GetString("Name"), "Sörën \"the\" 🎮\n\t\\");
    EXPECT_FALSE(settings.HasKey("Unsaved"));
}

TEST_F(SettingsStoreTest, KeysWithOddCharactersRoundTrip) {
    // The explicit length 10 (3 + 1 + 6) keeps what follows the NUL, which a plain literal would
    // lose on conversion.
    const std::string keys[] = {
        "",
        "with space",
        "quote\"inside",
        "back\\slash",
        "line\nbreak\r\n",
        std::string("nul\0inside", 10),
        "\x01\x1f control",
        "ünïcødé ключ 键 🎮",
        "{\"looks\": [\"like json\"]}",
        "soldier_level_key_v_1.0",
        std::string(2000, 'k'),
    };
    {
        SettingsStore settings(path);
        int value = 0;
        for (const std::string& key : keys) {
            // The keys get 1 to 11 in list order, so two keys that collide in the file show up as
            // a wrong number.
            settings.SetInt(key, ++value);
        }
        ASSERT_TRUE(settings.Save());
    }
    LogCapture capture;
    const SettingsStore settings(path);
    int value = 0;
    for (const std::string& key : keys) {
        EXPECT_EQ(settings.GetInt(key, -1), ++value) << "key of length " << key.size();
    }
    EXPECT_EQ(settings.Values().size(), std::size(keys));
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, FileIsReadableText) {
    SettingsStore settings(path);
    settings.SetInt("CurrentLevelIndex", 3);
    settings.SetFloat("Sensitivity", 0.1f);
    settings.SetString("Language", "en");
    ASSERT_TRUE(settings.Save());
    const std::string text = TempDirectory::Read(path);
    EXPECT_NE(text.find("\"CurrentLevelIndex\": 3"), std::string::npos) << text;
    // The newline right after 0.1 rules out extra digits: 0.1f widened to double would print as
    // 0.10000000149011612.
    EXPECT_NE(text.find("\"Sensitivity\": 0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Language\": \"en\""), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindOfValue) {
    SettingsStore settings;
    settings.SetInt("Key", 4);
    // The stored 4 is not converted to 4.0; asking for another type gives the caller's default.
    EXPECT_EQ(settings.GetFloat("Key", 2.5f), 2.5f);
    EXPECT_EQ(settings.GetString("Key", "x"), "x");
    // Replaces the int under the same key, so the int getter falls back to its default afterwards.
    settings.SetString("Key", "text");
    EXPECT_EQ(settings.GetInt("Key", -1), -1);
    EXPECT_EQ(settings.GetString("Key"), "text");
    settings.DeleteKey("Key");
    EXPECT_FALSE(settings.HasKey("Key"));
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRefusedWithAWarning) {
    LogCapture capture;
    SettingsStore settings(path);
    // The byte 0xff never occurs in UTF-8, and 0xc3 needs a continuation byte, which 0x28 is not.
    // One bad key and one bad value give two warnings.
    settings.SetInt("bad\xff key", 1);
    settings.SetString("Name", "bad \xc3\x28 text");
    EXPECT_FALSE(settings.HasKey("bad\xff key"));
    EXPECT_FALSE(settings.HasKey("Name"));
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 2);
    EXPECT_TRUE(settings.Save());
}

TEST_F(SettingsStoreTest, SaveToAnUnusableDirectoryFailsWithOneErrorAndKeepsValues) {
    // A regular file in the parent's place makes the path unusable whatever rights the test runs
    // with.
    TempDirectory::Write(dir.File("blocker"), "a file where a directory should be");
    LogCapture capture;
    SettingsStore settings(dir.File("blocker/settings.json"));
    settings.SetInt("SoundsEnabled", 0);
    EXPECT_FALSE(settings.Save());
    // The repeated failure adds no second error, so a game that keeps saving does not flood the
    // log.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(capture.CountAt(LogLevel::Error), 1);
    EXPECT_EQ(settings.GetInt("SoundsEnabled", 1), 0);
    // The change still counts as unsaved after the failures.
    EXPECT_TRUE(settings.HasUnsavedChanges());
}

} // namespace
} // namespace engine
