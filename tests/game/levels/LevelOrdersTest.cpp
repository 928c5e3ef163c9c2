/*
 * Checks how a JSON value from remote config reorders the level lists, and what stays in place
 * when it is partly or wholly unusable. AddContent supplies the authored lists, the remote value
 * goes in under "level_orders", and LevelSettings rebuilds its sorted and random lists, which the
 * helpers read back as names. The later tests cover the order in play, the text form of
 * LevelOrders and the gathering of level templates.
 */
#include "game/levels/LevelOrders.h"
#include "tests/game/levels/LevelFixture.h"

namespace leveltest {

using Game::Scripts::LevelManagement::LevelOrders;

class LevelOrdersTest : public LevelFixture {
protected:
    std::vector<std::string> Sorted() {
        std::vector<std::string> names;
        for (const auto& level : LevelSettings::Current()->sortedLevelTemplates) {
            names.push_back(level->Name());
        }
        return names;
    }
    std::vector<std::string> Randoms() {
        std::vector<std::string> names;
        for (const auto& level : LevelSettings::Current()->randomLevelTemplates) {
            names.push_back(level->Name());
        }
        return names;
    }
    // The value must be stored before the sort call, which reads it. AddContent comes first so
    // that the names have templates to match.
    void Apply(const std::string& remote) {
        AddContent({});
        Remote().Set("level_orders", remote);
        LevelSettings::Current()->SortLevelsIfRemoteConfigExist();
    }
};

TEST_F(LevelOrdersTest, RemoteOrdersReplaceEachListOnItsOwn) {
    using Names = std::vector<std::string>;
    // A field of the wrong type is skipped without a warning, and the other field still applies. A
    // warning is expected when the text does not parse or its top level is an array.
    struct Case {
        const char* remote;
        Names sorted;
        Names randoms;
        bool warns = false; // one line saying the value cannot be read
    };
    const Names authoredSorted{"L1", "L2", "L3"};
    const Names authoredRandoms{"R1", "R2"};
    // Unknown names are dropped and the rest keep their order, so Nope, L2, Gone, L1 gives L2, L1.
    // A list with no known name left falls back to the authored one. Repeats stay, and a list may
    // name a level authored in the other.
    const Case cases[] = {
        {"", authoredSorted, authoredRandoms},
        {R"({"defaults": ["L3", "L1", "L2"], "randoms": ["R2"]})", {"L3", "L1", "L2"}, {"R2"}},
        {R"({"defaults": ["Nope", "Gone"], "randoms": []})", authoredSorted, authoredRandoms},
        {R"({"defaults": ["Nope", "L2", "Gone", "L1"]})", {"L2", "L1"}, authoredRandoms},
        {R"({"defaults": ["L2", "L2"], "randoms": ["L1"]})", {"L2", "L2"}, {"L1"}},
        {R"({"randoms": ["R2", "R2"]})", authoredSorted, {"R2", "R2"}},
        {"not json at all\x1b[2J", authoredSorted, authoredRandoms, true},
        {"null", authoredSorted, authoredRandoms},
        {R"(["L1"])", authoredSorted, authoredRandoms, true},
        {R"({"defaults": "L1", "randoms": ["R2"]})", authoredSorted, {"R2"}},
        {R"({"defaults": [1, 2], "randoms": [{"x": 1}]})", authoredSorted, authoredRandoms},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp and will run TearDown at the end, so tearing down
        // first keeps the calls paired and gives each case a fresh fixture.
        TearDown();
        SetUp();
        engine::LogCapture capture;
        Apply(c.remote);
        EXPECT_EQ(capture.CountAt(engine::LogLevel::Warning), c.warns ? 1 : 0) << c.remote;
        for (const engine::LogCapture::Line& line : capture.Lines()) {
            EXPECT_EQ(line.message.find('\x1b'), std::string::npos) << "control characters are escaped";
        }
        EXPECT_EQ(Sorted(), c.sorted) << c.remote;
        EXPECT_EQ(Randoms(), c.randoms) << c.remote;
        // The authored lists never change.
        EXPECT_EQ(LevelSettings::Current()->editorSortedLevelTemplates.size(), 3u);
    }
}

TEST_F(LevelOrdersTest, RemoteOrderDecidesWhatPlaysFirst) {
    AddContent({});
    Remote().Set("level_orders", R"({"defaults": ["L3", "L1", "L2"]})");
    // The test makes no sort call of its own, so starting the manager has to apply the remote
    // order.
    LevelManager* manager = StartManager();
    EXPECT_EQ(CurrentName(), "L3");
    manager->LoadNextLevel();
    EXPECT_EQ(CurrentName(), "L1");
}

// Names are joined by a comma and a line break, so an empty list still leaves one blank line
// between its brackets.
TEST(LevelOrdersText, EightLinesForTwoDefaultsAndOneRandom) {
    LevelOrders orders;
    orders.defaults = {"A", "B"};
    orders.randoms = {"C"};
    EXPECT_EQ(orders.ToString(), "defaults: [\nA,\nB\n]\n---------\nrandoms: [\nC\n]");
    EXPECT_EQ(LevelOrders().ToString(), "defaults: [\n\n]\n---------\nrandoms: [\n\n]");
}

TEST_F(LevelOrdersTest, LoadAllLevelTemplatesGathersTheLevelsFolder) {
    AddContent({});
    LevelSettings* settings = LevelSettings::Current();
    settings->LoadAllLevelTemplates();
    EXPECT_EQ(settings->totalLevelCount, 7); // five catalogue levels, the boost level and the alternative
    EXPECT_EQ(settings->allLevelTemplates.size(), 7u);
}

} // namespace leveltest
