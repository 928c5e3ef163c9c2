/*
 * Damages store files in controlled ways and checks what loading brings back. Most tests plant a
 * main file and a backup as raw text, load them, and compare entry by entry: what is readable in
 * the main file wins, the backup fills the gaps, and the whole recovery logs a single warning. The
 * saving side is covered as well: the previous good file becomes the backup, a damaged or foreign
 * file must not take its place, and content the store does not read has to survive a rewrite.
 */
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StoreCodec.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace engine {
namespace {

using test::TempDirectory;

// Two generations of one store: the backup holds the older, the damaged file the newer.
StoreValues OlderValues() {
    // Has the same keys as the newer set but a different value for each, so a loaded entry shows
    // which file it came from.
    return {{"CurrentLevelIndex", 41},
            {"DisplayingLevel", 42},
            {"Volume", 0.25f},
            {"Name", std::string("old")},
            {"Slots", std::vector<int>{0, 1}},
            {"Offset", Vector3(1.0f, 2.0f, 3.0f)}};
}

StoreValues NewerValues() {
    // Picked so that a cut can leave a plausible shorter value: 125 could be read as 12, and the
    // list could lose its last element.
    return {{"CurrentLevelIndex", 125},
            {"DisplayingLevel", 126},
            {"Volume", 0.75f},
            {"Name", std::string("newer name")},
            {"Slots", std::vector<int>{0, 1, 12}},
            {"Offset", Vector3(10.5f, 20.25f, -30.0f)}};
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    TempDirectory dir;
    std::string path = dir.File("store.json");

    // Loads once through StoreFile and hands back the number of warnings in the out parameter. The
    // capture lives only for this call, so repeated loads in a loop each start counting from zero.
    StoreValues LoadCounting(int& warnings) const {
        LogCapture capture;
        StoreFile file(path, "Test");
        StoreValues values = file.Load();
        warnings = capture.CountAt(LogLevel::Warning);
        return values;
    }
};

TEST_F(StoreRecoveryTest, TruncationAtAnyByteKeepsWholeEntriesAndFillsTheRestFromTheBackup) {
    const StoreValues older = OlderValues();
    const StoreValues newer = NewerValues();
    const std::string text = StoreCodec::Encode(newer);
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(older));
    // The last closing brace completes the document. The loop stops short of it, because a cut
    // behind it would leave a whole file and rightly give no warning.
    const size_t whole = text.rfind('}');
    for (size_t length = 0; length < whole; ++length) {
        TempDirectory::Write(path, text.substr(0, length));
        int warnings = 0;
        const StoreValues loaded = LoadCounting(warnings);
        // Holds from length 0, an empty file, up to a text that lacks only its last brace, however
        // many entries the backup has to supply.
        ASSERT_EQ(warnings, 1) << "cut at " << length;
        // Both generations have the same keys, so a full count means that each entry was found in
        // one file or the other.
        ASSERT_EQ(loaded.size(), older.size()) << "cut at " << length;
        for (const auto& [key, value] : loaded) {
            // Never a half value such as 12 from a cut 125: each entry is one generation's.
            ASSERT_TRUE(value == older.at(key) || value == newer.at(key)) << key << " cut at " << length;
        }
    }
}

TEST_F(StoreRecoveryTest, TruncationWithoutBackupKeepsWhatWasReadable) {
    const StoreValues newer = NewerValues();
    const std::string text = StoreCodec::Encode(newer);
    const size_t cut = text.find("\"Volume\"");
    ASSERT_NE(cut, std::string::npos);
    // Leaves the text ending in the first four characters of the quoted key, a quote and Vol. The
    // test relies on the encoder writing the ints ahead of the floats, so both ints are complete
    // at this point.
    TempDirectory::Write(path, text.substr(0, cut + 4));
    int warnings = 0;
    const StoreValues loaded = LoadCounting(warnings);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(loaded.at("CurrentLevelIndex"), newer.at("CurrentLevelIndex"));
    EXPECT_EQ(loaded.at("DisplayingLevel"), newer.at("DisplayingLevel"));
    // The cut entry is absent rather than present as zero, which lets a getter return its caller's
    // default.
    EXPECT_EQ(loaded.count("Volume"), 0u);
}

TEST_F(StoreRecoveryTest, GarbageFilesFallBackToTheBackupWithOneWarning) {
    struct Case {
        const char* name;
        std::string text;
        // Keys whose value must come from the damaged file; the other keys of the older set must
        // come from the backup.
        std::vector<std::string> keptFromFile;
    };
    // The 100000 open brackets would overflow the stack of a parser that recurses without a limit.
    // Text after the object counts as damage, yet the entry before it is kept. In the last case
    // only DisplayingLevel fits its section: 99999999999 is beyond a 32-bit int (at most
    // 2147483647), the vector has two components, 1.5 is no int, and the rest have the wrong type.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"zero bytes", std::string(64, '\0'), {}},
        {"binary noise", "\x89PNG\r\n\x1a\n\xff\xfe\x00\x01garbage", {}},
        {"plain text", "CurrentLevelIndex=3", {}},
        {"a list", "[1, 2, 3]", {}},
        {"a bare number", "125", {}},
        {"deep nesting",
         "{\"ints\": {\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}}",
         {}},
        {"section of the wrong shape", R"({"ints": 5})", {}},
        {"text after the object", R"({"ints": {"CurrentLevelIndex": 7}} trailing)", {"CurrentLevelIndex"}},
        {"entries of the wrong kind",
         R"({"ints": {"CurrentLevelIndex": "seven", "DisplayingLevel": 8, "Big": 99999999999},
             "vectors": {"Offset": [1, 2]}, "intLists": {"Slots": [0, 1.5]}, "floats": {"Volume": [1]}})",
         {"DisplayingLevel"}},
    };
    const StoreValues older = OlderValues();
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(older));
    for (const Case& c : cases) {
        TempDirectory::Write(path, c.text);
        int warnings = 0;
        const StoreValues loaded = LoadCounting(warnings);
        EXPECT_EQ(warnings, 1) << c.name;
        for (const auto& [key, value] : older) {
            const bool kept =
                std::find(c.keptFromFile.begin(), c.keptFromFile.end(), key) != c.keptFromFile.end();
            // Works because the file's values differ from the backup's: 7 against 41 for
            // CurrentLevelIndex and 8 against 42 for DisplayingLevel. A value equal to the
            // backup's was therefore not taken from the file.
            EXPECT_EQ(kept, !(loaded.at(key) == value)) << c.name << ": " << key;
        }
    }
}

TEST_F(StoreRecoveryTest, DamagedFileWithDamagedBackupKeepsEntriesOfBoth) {
    // The file breaks off before the value of DisplayingLevel, and the backup breaks off inside
    // its next section name. The result is 9 from the file and 10 and 2 from the backup, with one
    // warning although two files are damaged.
    TempDirectory::Write(path, R"({"ints": {"CurrentLevelIndex": 9, "DisplayingLevel": )");
    TempDirectory::Write(FileLayer::BackupPath(path), R"({"ints": {"DisplayingLevel": 10, "Rate": 2}, "fl)");
    int warnings = 0;
    const StoreValues loaded = LoadCounting(warnings);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(loaded.at("CurrentLevelIndex"), StoreValue(9));
    EXPECT_EQ(loaded.at("DisplayingLevel"), StoreValue(10));
    EXPECT_EQ(loaded.at("Rate"), StoreValue(2));
}

TEST_F(StoreRecoveryTest, MissingFileIsRestoredFromItsBackup) {
    // Only the backup exists. That tells a lost file from a first run, where neither file is there
    // and a settings store logs nothing.
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(OlderValues()));
    int warnings = 0;
    EXPECT_EQ(LoadCounting(warnings), OlderValues());
    EXPECT_EQ(warnings, 1);
}

TEST_F(StoreRecoveryTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
    SettingsStore settings(path);
    settings.SetInt("CurrentLevelIndex", 1);
    ASSERT_TRUE(settings.Save());
    settings.SetInt("CurrentLevelIndex", 2);
    // The first save has no predecessor to keep. This one preserves the file holding 1 as the
    // backup and leaves 2 in the main file.
    ASSERT_TRUE(settings.Save());
    const StoreDecodeResult backup = StoreCodec::Decode(TempDirectory::Read(FileLayer::BackupPath(path)));
    EXPECT_TRUE(backup.intact);
    EXPECT_EQ(backup.values.at("CurrentLevelIndex"), StoreValue(1));
    // A successful save leaves no temporary file next to the store.
    EXPECT_FALSE(TempDirectory::Exists(FileLayer::TemporaryPath(path)));
}

TEST_F(StoreRecoveryTest, ADamagedFileNeverBecomesTheBackup) {
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(OlderValues()));
    TempDirectory::Write(path, "{\"ints\": {\"CurrentLevelIndex\": 1");
    {
        // Takes the warning of the damaged load, so the capture further down counts only what the
        // reload reports.
        LogCapture capture;
        SettingsStore settings(path);
        settings.SetInt("CurrentLevelIndex", 5);
        // Saving over a damaged file must leave the backup as it was; otherwise the broken text
        // would replace the last good generation.
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(StoreCodec::Decode(TempDirectory::Read(FileLayer::BackupPath(path))).values, OlderValues());
    LogCapture capture;
    const SettingsStore reloaded(path);
    EXPECT_EQ(reloaded.GetInt("CurrentLevelIndex"), 5);
    // The 42 was filled in from the backup by the first load and then saved along with the 5, so
    // the new file is complete and the reload has nothing to warn about.
    EXPECT_EQ(reloaded.GetInt("DisplayingLevel"), 42);
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 0);
}

TEST_F(StoreRecoveryTest, SectionsFromANewerVersionAreLeftAloneWithoutWarning) {
    // An unknown section and a loose string are not damage. They have to be skipped whole, nested
    // brackets included, so that the ints after them are still found, and they stay out of the
    // loaded values.
    TempDirectory::Write(path, R"({"version": 2, "colours": {"Sky": [0, 0, 1, 1], "Deep": {"a": [[1]]}},
                                   "ints": {"CurrentLevelIndex": 4}, "note": "hello"})");
    int warnings = 0;
    const StoreValues loaded = LoadCounting(warnings);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(loaded, (StoreValues{{"CurrentLevelIndex", 4}}));
}

TEST_F(StoreRecoveryTest, WritingBackKeepsANewerVersionAndSectionsItDoesNotRead) {
    TempDirectory::Write(path, R"({"version": 7, "colours": {"Sky": [0, 0, 1, 1], "Deep": {"a": [[1]]}},
                                   "ints": {"CurrentLevelIndex": 4}, "note": "hello"})");
    {
        SettingsStore settings(path);
        settings.SetInt("CurrentLevelIndex", 5);
        ASSERT_TRUE(settings.Save());
    }
    const std::string written = TempDirectory::Read(path);
    // The number found in the file is carried over instead of being replaced by one of the
    // writer's own.
    EXPECT_NE(written.find(R"("version": 7)"), std::string::npos) << written;
    // The section comes back without its inner spaces: its content is preserved, not its exact
    // bytes.
    EXPECT_NE(written.find(R"("colours": {"Sky":[0,0,1,1],"Deep":{"a":[[1]]}})"), std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("note": "hello")"), std::string::npos) << written;
    const StoreDecodeResult reread = StoreCodec::Decode(written);
    EXPECT_TRUE(reread.intact);
    EXPECT_EQ(reread.values, (StoreValues{{"CurrentLevelIndex", 5}}));
    // A second generation still carries them: the backup rotation does not lose them either.
    SettingsStore again(path);
    again.SetInt("CurrentLevelIndex", 6);
    ASSERT_TRUE(again.Save());
    EXPECT_NE(TempDirectory::Read(path).find("\"note\""), std::string::npos);
    EXPECT_NE(TempDirectory::Read(FileLayer::BackupPath(path)).find("\"note\""), std::string::npos);
}

TEST_F(StoreRecoveryTest, AFileThatIsNotAStoreIsRefusedKeptAsideAndNeverBecomesTheBackup) {
    // Valid JSON, but with neither a version nor a section the store knows, so it is taken for
    // somebody else's file and not for a damaged store.
    const std::string foreign = R"({"level": "x"})";
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(OlderValues()));
    TempDirectory::Write(path, foreign);
    {
        LogCapture capture;
        SettingsStore settings(path);
        // An ASSERT, because front() on an empty list would be undefined behaviour.
        ASSERT_EQ(capture.CountAt(LogLevel::Warning), 1);
        const std::string warning = capture.Lines().front().message;
        EXPECT_NE(warning.find(path), std::string::npos) << warning;
        EXPECT_NE(warning.find("not a store"), std::string::npos) << warning;
        EXPECT_NE(warning.find("restored from the backup"), std::string::npos) << warning;
        // Comes from the backup, as no entry of the foreign file is used.
        EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), 41);
        settings.SetInt("CurrentLevelIndex", 43);
        ASSERT_TRUE(settings.Save());
    }
    // Had the save turned the foreign file into the backup, these older values would be lost.
    EXPECT_EQ(StoreCodec::Decode(TempDirectory::Read(FileLayer::BackupPath(path))).values, OlderValues());
    // The refused file is still there for a person to look at, under a stamped name.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // With position 0, rfind only tries a match at the start, so this is a prefix test. What
        // follows the prefix is not predictable and is left unchecked.
        if (entry.path().string().rfind(path + ".damaged-", 0) == 0) {
            aside.push_back(entry.path().string());
        }
    }
    // Loading and saving together leave one copy, not one each. The ASSERT also makes front()
    // valid on the next line.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDirectory::Read(aside.front()), foreign);
}

TEST_F(StoreRecoveryTest, AFifoInTheStoresPlaceIsRefusedWithoutBlocking) {
    // Opened for reading the normal way, a FIFO with no writer blocks for ever.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(OlderValues()));
    int warnings = 0;
    // The FIFO contributes no entries, so the whole set comes from the backup, with the usual
    // single warning.
    EXPECT_EQ(LoadCounting(warnings), OlderValues());
    EXPECT_EQ(warnings, 1);
}

TEST_F(StoreRecoveryTest, StoreShapedFilesWithoutAVersionStillLoad) {
    // Either marker is enough to recognise a store: a known section without a version, or a
    // version without any section.
    for (const char* text : {R"({"ints": {"CurrentLevelIndex": 3}})", R"({"version": 1})"}) {
        const StoreDecodeResult decoded = StoreCodec::Decode(text);
        EXPECT_TRUE(decoded.intact) << text;
        EXPECT_FALSE(decoded.notAStore) << text;
    }
    // The first two texts have neither marker. The third shows that version 0 is not accepted even
    // beside a known section.
    for (const char* text : {"{}", R"({"level": "x"})", R"({"version": 0, "ints": {}})"}) {
        EXPECT_FALSE(StoreCodec::Decode(text).intact) << text;
    }
}

TEST_F(StoreRecoveryTest, SaveStoreLoadsThroughTheSameRecovery) {
    TempDirectory::Write(FileLayer::BackupPath(path), StoreCodec::Encode(OlderValues()));
    TempDirectory::Write(path, "garbage");
    LogCapture capture;
    // The same kind of damage through the other store class; a list entry shows that the recovered
    // values reach its getters.
    const SaveStore saves(path);
    EXPECT_EQ(saves.GetIntList("Slots"), (std::vector<int>{0, 1}));
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1);
}

} // namespace
} // namespace engine
