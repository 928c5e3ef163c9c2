/*
 * Checks the store that loads named data assets from a content directory. The fixture opens the
 * shared content before a test body runs, and the tests then go through one store for lookup by
 * name and type, folder listing, loading everything, and adding assets from code or text. Failed
 * lookups and adds are expected to give null plus a logged error, so those tests start a log
 * capture before making the bad calls.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

#include <memory>

namespace datatest {
namespace {

class ResourceStoreTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs against a store
        // without content.
        ASSERT_TRUE(OpenContent("content"));
    }
};

TEST_F(ResourceStoreTest, EveryAccessReturnsTheAssetLoadedOnce) {
    engine::DataAsset* first = Store().Find("Tuning");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Store().Find("Tuning"), first);
    EXPECT_EQ(Store().Find<Settings>("Tuning"), first);
    // OnEnable increments this, so 1 after three lookups shows that the asset was loaded and
    // enabled once.
    EXPECT_EQ(static_cast<Settings*>(first)->enables, 1);
    EXPECT_EQ(first->Name(), "Tuning");
    EXPECT_EQ(first->TypeName(), "Settings");
    // Of another type: refused with an error, the asset itself unchanged.
    engine::LogCapture log;
    EXPECT_EQ(Store().Find<Counter>("Tuning"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is a Settings, not a Counter"));
    EXPECT_EQ(Store().Find("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No asset named \"Missing\""));
}

// Natural order compares the digits as numbers: Level2 comes before Level10, where a plain text
// sort would give Level1, Level10, Level2.
TEST_F(ResourceStoreTest, AFolderListsItsAssetsInNaturalOrder) {
    std::vector<engine::Template*> levels;
    Store().FindAll("Levels", levels);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->Name(), "Level1");
    EXPECT_EQ(levels[1]->Name(), "Level2");
    EXPECT_EQ(levels[2]->Name(), "Level10");
    EXPECT_EQ(levels[0], Store().FindTemplate("Level1"));
    std::vector<engine::DataAsset*> none;
    Store().FindAll("Nothing", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ResourceStoreTest, NamesThatCouldLeaveTheContentAreRefused) {
    engine::LogCapture log;
    for (const char* name :
         {"../settings/Tuning", "settings/Tuning", "/etc/passwd", "..", "C:\\Tuning", "a\\b", ""}) {
        EXPECT_FALSE(engine::ResourceStore::IsValidName(name)) << name;
        EXPECT_EQ(Store().Find(name), nullptr) << name;
    }
    // Seven names, one error from each Find; IsValidName adds none. The count is read before the
    // FindAll below, so it says nothing of what that call logs.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused the asset name \"../settings/Tuning\""));
    std::vector<engine::DataAsset*> out;
    Store().FindAll("../content", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(engine::ResourceStore::IsValidName("Level 1"));
    EXPECT_TRUE(engine::ResourceStore::IsValidName("GameSettings"));
}

TEST_F(ResourceStoreTest, LoadAllFindsNoErrorInGoodContent) {
    const auto& errors = Store().LoadAll();
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(Store().AssetCount(), 10u);
    EXPECT_EQ(Store().TemplateCount(), 6u);
    EXPECT_EQ(Store().SceneCount(), 1u);
}

TEST_F(ResourceStoreTest, AssetsMadeInCodeAndFromTextJoinTheStore) {
    auto made = std::make_unique<Settings>();
    made->speed = 9.0f;
    // The raw pointer is taken before the move, because the unique_ptr is empty once Add has been
    // called.
    Settings* raw = made.get();
    EXPECT_EQ(Store().Add("GameSettings", std::move(made)), raw);
    EXPECT_EQ(Store().Find<Settings>("GameSettings"), raw);
    // Adding from code also runs OnEnable, once, just as loading from a file does.
    EXPECT_EQ(raw->enables, 1);

    engine::DataAsset* text =
        Store().AddText("Extra", R"({ "type": "Settings", "fields": { "lives": 9, "fallback": "Tuning" } })");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<Settings*>(text)->lives, 9);
    EXPECT_EQ(static_cast<Settings*>(text)->fallback.Get(), Store().Find("Tuning"));

    engine::LogCapture log;
    EXPECT_EQ(Store().Add("Tuning", std::make_unique<Settings>()), nullptr);
    EXPECT_EQ(Store().Add("../x", std::make_unique<Settings>()), nullptr);
    // One error for the name already taken and one for the name that is not valid.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 2);
}

TEST_F(ResourceStoreTest, ErrorsFoundOnUseAreLogged) {
    engine::LogCapture log;
    engine::DataAsset* broken =
        Store().AddText("Broken", R"({ "type": "Settings", "fields": { "lives": "many" } })");
    // A field that fails to parse does not cost the whole asset: it is still returned, and the bad
    // field keeps its default.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(static_cast<Settings*>(broken)->lives, 3); // the default stays
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Broken.json: object \"Broken\", field \"lives\": expected a whole number, found the text \"many\""));
}

TEST_F(ResourceStoreTest, AMissingDirectoryIsAnError) {
    EXPECT_FALSE(Store().Open(FixturePath("no-such-directory")));
    ASSERT_EQ(Store().Errors().size(), 1u);
    EXPECT_NE(Store().Errors()[0].message.find("does not exist"), std::string::npos);
}

} // namespace
} // namespace datatest
