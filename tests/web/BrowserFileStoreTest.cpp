/*
 * Runs the browser's file store against an in-memory key-value store. Tests write through the file
 * interface, then look at the raw entries with Stored to see what was really kept. Setting
 * refuseKey or refuseWrites makes chosen writes fail, which exposes the order in which a file, its
 * backup or its renamed copy is written. The fixture is built anew for each test, so every test
 * starts with empty storage.
 */
#include "engine/storage/web/BrowserFileStore.h"
#include "tests/web/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::MemoryKeyValueStore;

const std::string SettingsPath = "/persistent/gorvane/settings.json";

class BrowserFileStoreTest : public ::testing::Test {
protected:
    std::string Stored(const std::string& path) const {
        // The marker tells a missing entry from one that exists but is empty.
        return storage.Get(BrowserFileStore::Key(path)).value_or("<none>");
    }

    // Members are built in the order they are declared, so the storage must stand before the file
    // store constructed from it.
    MemoryKeyValueStore storage;
    BrowserFileStore files{storage};
};

TEST(BrowserFileStorePathTest, OnlyPathsBelowTheRootPersist) {
    // A path persists only with something after "/persistent/". The slash is part of the match, so
    // "/persistentish/a" fails, and so does a path without the leading slash.
    const std::pair<std::string_view, bool> cases[] = {
        {"/persistent/gorvane/settings.json", true},
        {"/persistent/a", true},
        {"/persistent", false},
        {"/persistent/", false},
        {"/persistentish/a", false},
        {"persistent/a", false},
        {"/web/remote_config.json", false},
        {"/content/scenes/Game.json", false},
    };
    for (const auto& [path, persists] : cases) {
        EXPECT_EQ(BrowserFileStore::Persists(path), persists) << path;
    }
}

TEST_F(BrowserFileStoreTest, ReplacedFileReadsBackByteForByte) {
    // The explicit length keeps the text from ending at the embedded zero byte. The 17 bytes also
    // take in the literal's closing zero, and 0xff and 0x80 make the contents invalid as UTF-8.
    const std::string contents("{\"a\": 1}\n\0\xff\x80 end", 17);
    ASSERT_TRUE(files.Replace(SettingsPath, contents, false).ok);
    const FileReadResult read = files.Read(SettingsPath, 1024);
    ASSERT_EQ(read.status, FileReadStatus::Ok);
    EXPECT_EQ(read.contents, contents);
}

TEST_F(BrowserFileStoreTest, MissingAndOversizedFiles) {
    EXPECT_EQ(files.Read(SettingsPath, 1024).status, FileReadStatus::Missing);
    ASSERT_TRUE(files.Replace(SettingsPath, std::string(100, 'x'), false).ok);
    // The file is one byte over the limit of 99. It has to fail with no contents at all, not come
    // back cut short.
    const FileReadResult read = files.Read(SettingsPath, 99);
    EXPECT_EQ(read.status, FileReadStatus::Failed);
    EXPECT_TRUE(read.contents.empty());
    EXPECT_NE(read.error.find(SettingsPath), std::string::npos);
}

TEST_F(BrowserFileStoreTest, BackupHoldsThePreviousContentsOnlyWhenAsked) {
    ASSERT_TRUE(files.Replace(SettingsPath, "first", true).ok);
    EXPECT_EQ(Stored(FileLayer::BackupPath(SettingsPath)), "<none>") << "nothing to back up yet";
    ASSERT_TRUE(files.Replace(SettingsPath, "second", true).ok);
    EXPECT_EQ(Stored(FileLayer::BackupPath(SettingsPath)), "first");
    // Without the backup flag "second" is overwritten and never saved, so the backup still holds
    // "first".
    ASSERT_TRUE(files.Replace(SettingsPath, "third", false).ok);
    EXPECT_EQ(Stored(SettingsPath), "third");
    EXPECT_EQ(Stored(FileLayer::BackupPath(SettingsPath)), "first")
        << "a damaged file never becomes the backup";
}

TEST_F(BrowserFileStoreTest, RefusedWriteKeepsTheOldFileAndSaysWhy) {
    ASSERT_TRUE(files.Replace(SettingsPath, "good", true).ok);
    // Only the file's own key is refused, so the backup write succeeds first. That is why the
    // backup already equals "good" when the main write fails.
    storage.refuseKey = BrowserFileStore::Key(SettingsPath);
    const FileWriteResult refused = files.Replace(SettingsPath, "new", true);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("full"), std::string::npos);
    EXPECT_EQ(Stored(SettingsPath), "good");
    EXPECT_EQ(Stored(FileLayer::BackupPath(SettingsPath)), "good");
}

TEST_F(BrowserFileStoreTest, RefusedBackupLeavesTheFileUntouched) {
    ASSERT_TRUE(files.Replace(SettingsPath, "good", true).ok);
    // Here the backup is what cannot be written. Replace must stop there, since going on would
    // overwrite the only copy of the old contents.
    storage.refuseKey = BrowserFileStore::Key(FileLayer::BackupPath(SettingsPath));
    const FileWriteResult refused = files.Replace(SettingsPath, "new", true);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("backup"), std::string::npos);
    EXPECT_EQ(Stored(SettingsPath), "good");
}

TEST_F(BrowserFileStoreTest, RenameMovesTheEntryAndARefusedOneKeepsIt) {
    const std::string aside = SettingsPath + ".damaged-20260101T000000Z";
    ASSERT_TRUE(files.Replace(SettingsPath, "damaged", false).ok);
    // Refusing the target shows that the new entry has to be written before the old one is
    // removed; the other order would lose the data.
    storage.refuseKey = BrowserFileStore::Key(aside);
    EXPECT_FALSE(files.Rename(SettingsPath, aside).ok);
    EXPECT_EQ(Stored(SettingsPath), "damaged");
    storage.refuseKey.reset();
    ASSERT_TRUE(files.Rename(SettingsPath, aside).ok);
    EXPECT_EQ(Stored(aside), "damaged");
    EXPECT_EQ(Stored(SettingsPath), "<none>");
    EXPECT_FALSE(files.Rename(SettingsPath, aside).ok) << "nothing left to move";
}

TEST_F(BrowserFileStoreTest, StampsTellRewritesApart) {
    EXPECT_FALSE(files.Stamp(SettingsPath).exists);
    ASSERT_TRUE(files.Replace(SettingsPath, "one", false).ok);
    const FileStamp first = files.Stamp(SettingsPath);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3u);
    EXPECT_EQ(files.Stamp(SettingsPath), first);
    ASSERT_TRUE(files.Replace(SettingsPath, "two", false).ok);
    // Both texts are three bytes long, so the stamp has to depend on more than the size.
    EXPECT_NE(files.Stamp(SettingsPath), first) << "same size, other contents";
    ASSERT_TRUE(files.Remove(SettingsPath));
    EXPECT_FALSE(files.Stamp(SettingsPath).exists);
    EXPECT_EQ(files.Read(SettingsPath, 1024).status, FileReadStatus::Missing);
    EXPECT_TRUE(files.Remove(SettingsPath)) << "removing a missing file is no failure";
}

TEST_F(BrowserFileStoreTest, AppendCreatesExtendsAndEndsWithTheLastByte) {
    const std::string log = "/persistent/gorvane/analytics.jsonl";
    EXPECT_FALSE(files.LastByte(log).has_value());
    ASSERT_TRUE(files.Append(log, "{\"a\":1}\n").ok);
    ASSERT_TRUE(files.Append(log, "{\"b\":2}").ok);
    EXPECT_EQ(Stored(log), "{\"a\":1}\n{\"b\":2}");
    EXPECT_EQ(files.LastByte(log), '}');
    // All keys are refused from here on, and a failed append must leave the earlier text as it
    // was.
    storage.refuseWrites = true;
    EXPECT_FALSE(files.Append(log, "x").ok);
    EXPECT_EQ(Stored(log), "{\"a\":1}\n{\"b\":2}");
}

TEST_F(BrowserFileStoreTest, AppendedFilesKeepTheirNewestWholeLines) {
    const std::string log = "/persistent/gorvane/analytics.jsonl";
    const std::string line = std::string(99, 'e') + "\n";
    // Each line is 100 bytes, so the loop writes about 50 lines more than the limit holds and
    // forces old ones out.
    for (size_t i = 0; i < BrowserFileStore::MaxAppendedBytes / line.size() + 50; ++i) {
        ASSERT_TRUE(files.Append(log, line).ok);
    }
    const std::string kept = Stored(log);
    EXPECT_LE(kept.size(), BrowserFileStore::MaxAppendedBytes);
    // Less than one line of room may be left unused, so no more lines are dropped than the limit
    // requires.
    EXPECT_GT(kept.size(), BrowserFileStore::MaxAppendedBytes - line.size());
    EXPECT_EQ(kept.size() % line.size(), 0u) << "only whole lines are dropped";

    const std::string single = "/persistent/gorvane/one-line.log";
    // This text is 13 bytes too long and has no line break to cut at. It is therefore trimmed by
    // bytes from the front, which keeps "end" and fills the limit exactly.
    ASSERT_TRUE(files.Append(single, std::string(BrowserFileStore::MaxAppendedBytes + 10, 'x') + "end").ok);
    const std::string cut = Stored(single);
    EXPECT_EQ(cut.size(), BrowserFileStore::MaxAppendedBytes);
    EXPECT_EQ(cut.substr(cut.size() - 3), "end");
}

} // namespace
} // namespace engine
