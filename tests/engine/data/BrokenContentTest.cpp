/*
 * Loads small sets of deliberately broken content and checks that the store reports one precise
 * error for each. A table pairs a fixture folder with the file, object, field and message
 * expected, and one parameterised test runs over its rows. Two plain tests follow: one shows that
 * a bad value does not stop the rest from loading, the other fixes how an error reads as text. A
 * new kind of mistake needs a fixture folder and a row in the table.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Template.h"

namespace datatest {
namespace {

// An empty object or field is itself an expectation: the error must leave that part empty, as
// malformed JSON does because no object was read yet. Both are compared whole, while the file is
// matched by its end and the message by any part of it.
struct BrokenCase {
    const char* folder;  // below tests/fixtures/data/broken
    const char* file;    // the end of the file named
    const char* object;  // the object path named
    const char* field;   // the field named
    const char* message; // part of the message
};

// One broken thing per folder, and the one message it must give.
const BrokenCase Cases[] = {
    {"malformed", "malformed/Bad.json", "", "", "malformed JSON: parse error at line 1, column 47"},
    {"unknown_asset_type", "Thing.json", "Thing", "type", "unknown asset type \"Nonsense\""},
    {"unknown_component", "Thing.json", "Thing/Part", "NoSuchComponent",
     "unknown component type \"NoSuchComponent\""},
    {"unknown_object_key", "Thing.json", "Thing/Part", "colour", "unknown key"},
    {"unknown_field", "Tuning.json", "Tuning", "sped", "unknown field of Settings (it has speed, lives"},
    {"wrong_type", "Gate.json", "Gate/Left", "Target.hits",
     "expected a whole number, found the text \"many\""},
    {"wrong_array_size", "Thing.json", "Thing", "EveryField.gates",
     "expected a list of 3, found a list of 2"},
    {"unknown_enum", "Tuning.json", "Tuning", "team",
     "Team has no value named \"Purple\" (it has Red, Blue, Green)"},
    {"unknown_operation", "Gate.json", "Gate", "Pointer.onFire[0]",
     "unknown operation \"Explode\" of Target"},
    {"wrong_argument", "Gate.json", "Gate", "Pointer.onFire[0]",
     "Target.Hit takes no argument, not the number 3"},
    {"payload_without_value", "Gate.json", "Gate", "Pointer.onFire[0]", "this response list passes no value"},
    {"dangling_path", "Gate.json", "Gate", "Pointer.transform", "no object at \"Nowhere\""},
    {"missing_component", "Gate.json", "Gate", "Pointer.target", "\"Left\" has no Target"},
    {"missing_asset", "Gate.json", "Gate", "Pointer.settings", "no asset named \"NoSuchAsset\""},
    {"wrong_asset_type", "Gate.json", "Gate", "Pointer.settings",
     "the asset \"Score\" is a Counter, not a Settings"},
    {"refused_name", "Gate.json", "Gate", "Pointer.settings", "is not a plain asset name"},
    {"duplicate_name", "duplicate_name/b/Same.json", "Same", "", "a second asset named \"Same\""},
    {"template_cycle", "B.json", "B/A", "template", "the template \"A\" places itself"},
    {"override_path", "Level.json", "Level/Gate", "overrides",
     "the placed template has no object at \"Middle\""},
    {"asset_calls_object", "Score.json", "Score", "onChanged[0]",
     "a data asset cannot call objects of a scene"},
    {"scene_path", "scenes/Main.json", "Managers", "Pointer.object", "no object at \"World/Level\""},
    {"rule_on_default", "Area.json", "Area", "Spawner.points", "needs at least one point"},
    {"rule_on_override", "Level.json", "Level/Area", "Spawner.points", "needs at least one point"},
    {"rule_on_asset", "Table.json", "Table", "maxValue", "must be above 0, not 0"},
};

// DataTest brings the store and the fixture paths, and the second base makes the same fixture run
// once per table row.
class BrokenContentTest : public DataTest, public ::testing::WithParamInterface<BrokenCase> {};

// The length check has to come first: sizes are unsigned, so for a text shorter than the end the
// subtraction would wrap to a huge position and compare would throw. With "b/Same.json" and
// "Same.json" the comparison starts at position 2.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_P(BrokenContentTest, OneMessageNamesFileObjectAndField) {
    const BrokenCase& broken = GetParam();
    // Opening only the row's own folder keeps the mistakes of other fixtures out of the count
    // below.
    Store().Open(FixturePath(std::string("broken/") + broken.folder));
    const std::vector<engine::ContentError>& errors = Store().LoadAll();
    // Exactly one error, so a single mistake may not set off follow-up messages. The assertion is
    // fatal because front() below needs an element, and the lambda that joins all errors runs only
    // when the count is wrong.
    ASSERT_EQ(errors.size(), 1u) << [&errors] {
        std::string all;
        for (const auto& error : errors) {
            all += error.ToString() + "\n";
        }
        return all;
    }();
    const engine::ContentError& error = errors.front();
    // The start of the path depends on where the fixtures lie, so only the end is compared. For
    // the duplicate name the row includes the folder, b/Same.json, to tell which of the two files
    // is blamed.
    EXPECT_TRUE(EndsWith(error.file, broken.file)) << error.ToString();
    EXPECT_EQ(error.object, broken.object) << error.ToString();
    EXPECT_EQ(error.field, broken.field) << error.ToString();
    EXPECT_NE(error.message.find(broken.message), std::string::npos) << error.ToString();
}

// The folder becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants no repeats, so folder names have to keep to that, with one row per
// folder.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& param) {
    return param.param.folder;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContentTest, ::testing::ValuesIn(Cases), CaseName);

TEST_F(DataTest, BrokenPartsAreLeftOutAndTheRestLoads) {
    Store().Open(FixturePath("broken/wrong_type"));
    Store().LoadAll();
    // The bad value keeps the class default; the object and its component still exist.
    engine::Template* gate = Store().FindTemplate("Gate");
    ASSERT_NE(gate, nullptr);
    // Gate and its child Left, the object with the bad value, both count: only the field is
    // dropped, not the object that holds it.
    EXPECT_EQ(gate->ObjectCount(), 2u);
}

TEST_F(DataTest, AnErrorReadsAsOneLine) {
    const engine::ContentError error{"content/templates/Gate.json", "Gate/Left", "Target.hits",
                                     "expected a whole number"};
    EXPECT_EQ(
        error.ToString(),
        "content/templates/Gate.json: object \"Gate/Left\", field \"Target.hits\": expected a whole number");
    // Without an object and a field, their labels and commas go too, and the message follows the
    // file directly.
    EXPECT_EQ((engine::ContentError{"content/x.json", "", "", "malformed JSON"}).ToString(),
              "content/x.json: malformed JSON");
}

} // namespace
} // namespace datatest
