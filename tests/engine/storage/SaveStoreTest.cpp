/*
 * Checks the save store's typed values and, above all, when changes reach the disk. A change may
 * be written at once, wait for the write interval, be held by a batch, or be flushed by Save or by
 * closing the store. Tests tell these apart by opening a second store on the same path, which sees
 * only what is in the file. The remaining tests cover defaults, unchanged values and a key that
 * changes its kind.
 */
#include "engine/storage/SaveStore.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using test::TempDirectory;

class SaveStoreTest : public ::testing::Test {
protected:
    TempDirectory dir;
    std::string path = dir.File("save.json");

    // What a restarted game would read right now.
    SaveStore Reopen() const { return SaveStore(path); }
};

TEST_F(SaveStoreTest, StructuredValuesRoundTrip) {
    const std::vector<int> slots{0, 3, -7, std::numeric_limits<int>::max()};
    {
        // Closed at the end of this block, so the reads below come from the file and not from this
        // object's memory.
        SaveStore saves(path);
        saves.SetInt("Dollar", 105);
        saves.SetIntList("soldier_count_key_v_1.0", slots);
        saves.SetIntList("Empty", {});
        saves.SetVector3("CM vcam Runner", {0.25f, -3.5f, 1e6f});
    }
    const SaveStore saves = Reopen();
    EXPECT_EQ(saves.GetInt("Dollar"), 105);
    EXPECT_EQ(saves.GetIntList("soldier_count_key_v_1.0", {0}), slots);
    EXPECT_TRUE(saves.HasKey("Empty"));
    // A stored empty list is a value of its own and must not be replaced by the default {0}.
    EXPECT_EQ(saves.GetIntList("Empty", {0}), std::vector<int>{});
    EXPECT_EQ(saves.GetVector3("CM vcam Runner"), Vector3(0.25f, -3.5f, 1e6f));
}

TEST_F(SaveStoreTest, ABatchWritesItsChangesTogetherWhenItEnds) {
    SaveStore saves(path);
    saves.SetWriteInterval(0.0f); // every change alone would be written at once
    {
        // With the interval at 0, only the open batch can be holding the changes back.
        const SaveStore::Batch purchase(saves);
        saves.SetIntList("soldier_count_key_v_1.0", {0, 2});
        EXPECT_FALSE(Reopen().HasKey("soldier_count_key_v_1.0"));
        {
            const SaveStore::Batch inner(saves);
            saves.SetInt("Diamond", 20);
        }
        EXPECT_FALSE(Reopen().HasKey("Diamond")); // only the outermost batch writes
    }
    const SaveStore reopened = Reopen();
    EXPECT_EQ(reopened.GetIntList("soldier_count_key_v_1.0"), (std::vector<int>{0, 2}));
    EXPECT_EQ(reopened.GetInt("Diamond"), 20);
    EXPECT_FALSE(saves.HasUnsavedChanges());
}

TEST_F(SaveStoreTest, MissingKeysReadTheirDefaults) {
    const SaveStore saves(path);
    EXPECT_EQ(saves.GetIntList("soldier_count_key_v_1.0", {0}), std::vector<int>{0});
    EXPECT_EQ(saves.GetInt("Diamond", 25), 25);
    EXPECT_EQ(saves.GetVector3("Camera"), Vector3::Zero());
}

TEST_F(SaveStoreTest, FirstChangeIsWrittenAtOnceAndABurstIsGatheredUntilSave) {
    SaveStore saves(path);
    // An hour cannot pass during the test, so a write of a later change must come from Save.
    saves.SetWriteInterval(3600.0f);
    saves.SetInt("Dollar", 1);
    EXPECT_EQ(Reopen().GetInt("Dollar"), 1);

    saves.SetInt("Dollar", 2);
    saves.SetInt("Dollar", 3);
    // Update finds the interval not yet over and writes nothing: the file still says 1 while the
    // store already holds 3.
    saves.Update();
    EXPECT_EQ(Reopen().GetInt("Dollar"), 1);
    EXPECT_TRUE(saves.HasUnsavedChanges());

    // Save does not wait for the interval, and only the last value of the burst reaches the file.
    EXPECT_TRUE(saves.Save());
    EXPECT_EQ(Reopen().GetInt("Dollar"), 3);
}

TEST_F(SaveStoreTest, WithNoIntervalEveryChangeIsWritten) {
    SaveStore saves(path);
    saves.SetWriteInterval(0.0f);
    for (int value = 1; value <= 3; ++value) {
        saves.SetVector3("Offset", {static_cast<float>(value), 0.0f, 0.0f});
        EXPECT_EQ(Reopen().GetVector3("Offset").x, static_cast<float>(value));
    }
}

TEST_F(SaveStoreTest, WaitingChangesAreWrittenWhenTheStoreCloses) {
    {
        SaveStore saves(path);
        saves.SetWriteInterval(3600.0f);
        saves.SetInt("Dollar", 1);
        saves.SetInt("Dollar", 50);
        // Deleting a key that was never set must not disturb the waiting change to 50.
        saves.DeleteKey("Never");
    }
    EXPECT_EQ(Reopen().GetInt("Dollar"), 50);
}

TEST_F(SaveStoreTest, RewritingTheSameValueWritesNothing) {
    SaveStore saves(path);
    saves.SetIntList("Slots", {0, 1});
    const std::string before = TempDirectory::Read(path);
    // The added space marks the file: any rewrite by the store would remove it.
    TempDirectory::Write(path, before + " ");
    // With no interval a real change would be written at once, so the surviving mark means the
    // equal value was skipped, not delayed.
    saves.SetWriteInterval(0.0f);
    saves.SetIntList("Slots", {0, 1});
    EXPECT_FALSE(saves.HasUnsavedChanges());
    EXPECT_EQ(TempDirectory::Read(path), before + " ");
}

TEST_F(SaveStoreTest, KindsReplaceEachOtherUnderOneKey) {
    SaveStore saves;
    saves.SetInt("Key", 1);
    saves.SetVector3("Key", Vector3::One());
    // A value of another kind reads as missing and is not converted, so the caller's default of -1
    // comes back.
    EXPECT_EQ(saves.GetInt("Key", -1), -1);
    EXPECT_EQ(saves.GetVector3("Key"), Vector3::One());
    EXPECT_EQ(saves.GetIntList("Key", {9}), std::vector<int>{9});
}

} // namespace
} // namespace engine
