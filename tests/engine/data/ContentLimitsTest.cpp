/*
 * Checks that content of extreme size or with extreme numbers is refused with a clear error. The
 * fixture writes generated templates into a temporary directory, opens the store on it and returns
 * the errors; the directory is removed after the test. Three tests cover nesting in one file, a
 * long chain of templates, and templates that multiply. The last one needs no files and feeds text
 * with numbers at and beyond the limits of a field straight to the store.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Template.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace datatest {
namespace {

// Content written to a fresh directory, for shapes no fixture should hold in the repository.
class ContentLimitsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The process id and the test name together make the path unique, so tests run at the same
        // time in several processes do not write into each other's content.
        _directory = std::filesystem::temp_directory_path() /
                     ("gorvane-limits-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_directory / "templates");
    }
    // Takes down in reverse of SetUp, so the files are deleted only after the base fixture has
    // finished.
    void TearDown() override {
        DataTest::TearDown();
        std::filesystem::remove_all(_directory);
    }

    // The root is pasted in as raw JSON without escaping, so callers must pass a complete object.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    void WriteTemplate(const std::string& name, const std::string& root) {
        std::ofstream(_directory / "templates" / (name + ".json"))
            << R"({ "type": "Template", "root": )" << root << " }";
    }

    // The result refers to the store's own list and is not a copy, so it is to be read before the
    // store is used for something else.
    const std::vector<engine::ContentError>& LoadAll() {
        Store().Open(_directory.string());
        return Store().LoadAll();
    }

    static bool AnyMentions(const std::vector<engine::ContentError>& errors, const std::string& text) {
        for (const engine::ContentError& error : errors) {
            if (error.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::filesystem::path _directory;
};

TEST_F(ContentLimitsTest, DeepNestingIsRefusedNotRecursedInto) {
    // 16,000 objects each the only child of the one before.
    std::string root;
    // All objects are opened first and closed in the second loop, with an empty object as the
    // innermost. The text stays valid JSON, so the depth is the only thing to object to.
    for (int i = 0; i < 16000; ++i) {
        root += R"({ "name": "N", "children": [)";
    }
    root += "{}";
    for (int i = 0; i < 16000; ++i) {
        root += "] }";
    }
    WriteTemplate("Deep", root);
    const std::vector<engine::ContentError>& errors = LoadAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().file.find("Deep.json"), std::string::npos);
    EXPECT_NE(errors.front().message.find("nests deeper than 256"), std::string::npos)
        << errors.front().ToString();
}

TEST_F(ContentLimitsTest, ALongChainOfTemplatesIsRefusedByNameWhereItGoesTooDeep) {
    // T0 places T1, T1 places T2, and so on to T3999, which places nothing. Each file is shallow
    // by itself; only following the references goes deep.
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        WriteTemplate("T" + std::to_string(i), i + 1 < count
                                                   ? R"({ "name": "T", "children": [{ "template": "T)" +
                                                         std::to_string(i + 1) + R"(" }] })"
                                                   : R"({ "name": "End" })");
    }
    const std::vector<engine::ContentError>& errors = LoadAll();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().field, "template");
    EXPECT_NE(errors.front().message.find("32 loads deep"), std::string::npos) << errors.front().ToString();
    // A chain within the limit still loads whole.
    const engine::Template* nearEnd = Store().FindTemplate("T" + std::to_string(count - 20));
    // T3980 starts a chain of 20 templates up to T3999, which is below the limit of 32, so the
    // error further up must not have spoiled it.
    ASSERT_NE(nearEnd, nullptr);
}

TEST_F(ContentLimitsTest, TemplatesThatMultiplyAreCappedByName) {
    // Each places the next twice: the last would be 2^26 objects.
    const int count = 27;
    // Sizes grow from the end: D26 is 1 object, D25 is 1 + 2 * 1 = 3, D24 is 7. D11 with 65535
    // still fits, and D10 with 131071 is the first past the cap. The chain of 27 stays below the
    // depth limit of 32, so size is what gets refused.
    for (int i = 0; i < count; ++i) {
        const std::string next = "D" + std::to_string(i + 1);
        WriteTemplate("D" + std::to_string(i), i + 1 < count
                                                   ? R"({ "name": "D", "children": [{ "template": ")" + next +
                                                         R"(" }, { "template": ")" + next + R"(" }] })"
                                                   : R"({ "name": "Leaf" })");
    }
    const std::vector<engine::ContentError>& errors = LoadAll();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().field, "template");
    // Searches all errors, as the one about size need not be the first.
    EXPECT_TRUE(AnyMentions(errors, "would make one instance of more than 65536 objects"));
}

TEST_F(DataTest, NumbersOutsideAFieldsLimitsAreRefusedWithFileObjectAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // One value below the range, one that fits an int but is far above the range, and one inside a
    // list, where the field must be named with its index: 10.5 is the second weight, so
    // weights[1].
    const Case cases[] = {
        {R"({ "type": "Settings", "fields": { "lives": -1 } })", "lives"},
        {R"({ "type": "Settings", "fields": { "lives": 2147483647 } })", "lives"},
        {R"({ "type": "Settings", "fields": { "weights": [1, 10.5, 2] } })", "weights[1]"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "Limited" + std::to_string(index++);
        engine::LogCapture quiet;
        Store().AddText(name, c.json);
        ASSERT_FALSE(Store().Errors().empty()) << c.json;
        // The store keeps the errors of earlier cases, so the newest one is at the back.
        const engine::ContentError& error = Store().Errors().back();
        EXPECT_EQ(error.object, name);
        EXPECT_EQ(error.field, c.field) << error.ToString();
        EXPECT_NE(error.message.find("outside what the game can use"), std::string::npos) << error.ToString();
    }
    // Errors are already there from the cases above, so success shows as an unchanged count, not
    // as an empty list. 99 for lives and 0 and 10 for weights are accepted, so the limits
    // themselves are allowed.
    const size_t before = Store().Errors().size();
    Store().AddText("AtTheLimits",
                    R"({ "type": "Settings", "fields": { "lives": 99, "weights": [0, 10] } })");
    EXPECT_EQ(Store().Errors().size(), before);
}

} // namespace
} // namespace datatest
