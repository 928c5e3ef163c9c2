/*
 * Pins down the string helpers through tables of input and expected output: cutting text to a
 * length, filling placeholders from named members, taking the text between two anchors and
 * emptying the text between tags. Placeholders are looked up in a small in-memory member source
 * that stands in for a reflected object. Failures are compared by their exact message, so
 * rewording an error in the helpers breaks these tests.
 */
#include "framework/utilities/StringExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace PlimsettGame::Utilities::Extensions;

// Turns an expected failure into text that can be compared. Only std::invalid_argument is caught;
// std::out_of_range is a sibling of it and would pass through. A call that does not throw yields
// "no error", which makes the failed comparison easy to read.
template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

TEST(StringExtensionsTest, TruncateCutsOnlyWhenLonger) {
    struct Case {
        const char* value;
        int maxLength;
        const char* expected;
    };
    // In the emoji cases "a", the emoji and "b" take 1 + 2 + 1 = 4 units. A limit of 3 keeps the
    // whole pair, while a limit of 2 would cut through it and so gives only "a", one unit short of
    // the limit. An empty text comes back empty even for a length of -1.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 10, "abcdef"},
        {"abcdef", 0, ""},
        {"", 3, ""},
        {"", -1, ""},
        // UTF-16 units: the accented letter is one unit, the emoji two; a pair is never split.
        {"h\u00e9llo", 2, "h\u00e9"},
        {"a\U0001F600b", 4, "a\U0001F600b"},
        {"a\U0001F600b", 3, "a\U0001F600"},
        {"a\U0001F600b", 2, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::Truncate(c.value, c.maxLength), c.expected)
            << c.value << " " << c.maxLength;
    }
    // With text to cut, a negative length is an error. It is an out_of_range, which ErrorOf does
    // not catch, hence the direct check.
    EXPECT_THROW(StringExtensions::Truncate("abc", -1), std::out_of_range);
}

// A test object with properties and fields by name, as a reflected data object provides them.
class Members : public IMemberSource {
public:
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first.
    std::map<std::string, MemberValue, std::less<>> properties;
    std::map<std::string, MemberValue, std::less<>> fields;

    std::optional<MemberValue> FindProperty(std::string_view name) const override {
        return Find(properties, name);
    }
    std::optional<MemberValue> FindField(std::string_view name) const override { return Find(fields, name); }

private:
    // An empty result means that no such member exists, and its placeholder is left as it stands.
    // A member holding MemberValue::Absent is found and has no value, which is an error instead,
    // so the two must not be merged.
    static std::optional<MemberValue> Find(const std::map<std::string, MemberValue, std::less<>>& members,
                                           std::string_view name) {
        const auto found = members.find(name);
        return found == members.end() ? std::nullopt : std::optional<MemberValue>(found->second);
    }
};

// One member of each kind the formatter meets: a text, which is a property, and as fields a float,
// an int, a bool and one without a value.
Members Player() {
    Members player;
    player.properties.emplace("Name", MemberValue::Text("Ann"));
    player.fields.emplace("Score", MemberValue::Single(2.5f));
    player.fields.emplace("Level", MemberValue::Integer(7));
    player.fields.emplace("Alive", MemberValue::Boolean(true));
    player.fields.emplace("Target", MemberValue::Absent());
    return player;
}

TEST(StringExtensionsTest, ToStringFillsPlaceholdersFromMembers) {
    const Members player = Player();
    struct Case {
        const char* format;
        const char* expected;
    };
    // A placeholder runs from an opening brace to the next closing one, and the part after the
    // first colon is its format: 2.5 with "0.00" gives 2.50, and 7 with "D3" is padded to 007.
    // When the name is not found, the whole placeholder stays, format included.
    const Case cases[] = {
        {"{Name} has {Score:0.00} and {Missing}", "Ann has 2.50 and {Missing}"},
        {"no placeholders here", "no placeholders here"},
        {"{}", "{}"},
        {"", ""},
        {"{Level:D3}/{Score}", "007/2.5"},
        {"{Missing:0.0} stays", "{Missing:0.0} stays"},
        {"{Score:}", "2.5"},        // an empty format is the default text
        {"{Score:0.0:x}", "2.5:x"}, // only the first ':' splits
        {"{Alive}", "True"},
        {"{name}", "{name}"},   // names match exactly
        {"{{Name}", "{{Name}"}, // the inside is "{Name", which no member has
        {"{Name", "{Name"},     // no closing brace, no placeholder
        {"}{Name}{", "}Ann{"},
        {"{} {Name}", "{} Ann"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ToString(player, c.format), c.expected) << c.format;
    }
}

TEST(StringExtensionsTest, ToStringPrefersPropertyOverField) {
    // The same name in both maps with different texts shows which lookup wins.
    Members both;
    both.properties.emplace("Value", MemberValue::Text("property"));
    both.fields.emplace("Value", MemberValue::Text("field"));
    EXPECT_EQ(StringExtensions::ToString(both, "{Value}"), "property");
}

TEST(StringExtensionsTest, ToStringUsesTheFormatProvider) {
    Members money;
    money.fields.emplace("Amount", MemberValue::Double(1234.5));
    FormatProvider german;
    german.decimalSeparator = ",";
    german.groupSeparator = ".";
    // N1 asks for digit groups and one decimal, so 1234.5 takes a group mark after the 1 and a
    // decimal mark before the 5, both from the provider.
    EXPECT_EQ(StringExtensions::ToString(money, "{Amount:N1}", german), "1.234,5");
    // The default text does not use the provider.
    EXPECT_EQ(StringExtensions::ToString(money, "{Amount}", german), "1234.5");
}

TEST(StringExtensionsTest, ToStringRejectsAbsentAndUnformattableMembers) {
    const Members player = Player();
    // Texts and booleans take no format at all, not even the general "G".
    EXPECT_EQ(ErrorOf([&] { StringExtensions::ToString(player, "{Name:0.00}"); }),
              "Member 'Name' cannot be formatted with \"0.00\"");
    EXPECT_EQ(ErrorOf([&] { StringExtensions::ToString(player, "{Alive:G}"); }),
              "Member 'Alive' cannot be formatted with \"G\"");
    // A member without a value fails with the same message whether or not a format is given.
    EXPECT_EQ(ErrorOf([&] { StringExtensions::ToString(player, "{Target}"); }),
              "Member 'Target' has no value");
    EXPECT_EQ(ErrorOf([&] { StringExtensions::ToString(player, "{Target:0}"); }),
              "Member 'Target' has no value");
    // A float can be formatted, so the complaint is about the unknown specifier and does not name
    // the member.
    EXPECT_EQ(ErrorOf([&] { StringExtensions::ToString(player, "{Score:Q}"); }),
              "Format specifier was invalid.");
}

TEST(StringExtensionsTest, SubstringTakesTheTextBetweenAnchors) {
    struct Case {
        const char* value;
        const char* from;
        const char* until;
        StringComparison comparison;
        const char* expected;
    };
    constexpr StringComparison Invariant = StringComparison::InvariantCulture;
    // An empty anchor stands for the start or the end of the text. In "a;b=c;d" the "=" is at
    // index 3, so the search for ";" begins at 4 and stops at 5, leaving "c"; the earlier ";" at
    // index 1 is not considered. Touching anchors, as in "==", give an empty text rather than an
    // error.
    const Case cases[] = {
        {"key=value;", "=", ";", Invariant, "value"},
        {"key=value;", "", "=", Invariant, "key"},
        {"key=value;", "=", "", Invariant, "value;"},
        {"key=value;", "", "", Invariant, "key=value;"},
        {"a;b=c;d", "=", ";", Invariant, "c"}, // until is searched after from
        {"==", "=", "=", Invariant, ""},
        {"Key=VALUE", "key=", "", StringComparison::OrdinalIgnoreCase, "VALUE"},
        {"<B>bold</b>", "<b>", "</B>", StringComparison::InvariantCultureIgnoreCase, "bold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::Substring(c.value, c.from, c.until, c.comparison), c.expected)
            << c.value << " " << c.from << " " << c.until;
    }
    // Without anchors the whole text comes back, so both default to empty.
    EXPECT_EQ(StringExtensions::Substring("key=value"), "key=value");
}

TEST(StringExtensionsTest, SubstringFailsOnAMissingAnchor) {
    EXPECT_EQ(ErrorOf([] { StringExtensions::Substring("key=value;", "#", ";"); }),
              "from: Failed to find an instance of the first anchor");
    // The default comparison respects case, so "key=" is not found in "Key=1".
    EXPECT_EQ(ErrorOf([] { StringExtensions::Substring("Key=1", "key="); }),
              "from: Failed to find an instance of the first anchor");
    // The first anchor is found here, so the message changes to the "until" one: it tells the
    // caller which of the two is missing.
    EXPECT_EQ(ErrorOf([] { StringExtensions::Substring("key=value", "=", ";"); }),
              "until: Failed to find an instance of the last anchor");
    // The last anchor must come after the first one.
    EXPECT_EQ(ErrorOf([] { StringExtensions::Substring(";key=value", "=", ";"); }),
              "until: Failed to find an instance of the last anchor");
}

TEST(StringExtensionsTest, RemoveBetweenPairsEachEndTagWithTheNearestStartTag) {
    struct Case {
        const char* source;
        const char* startTag;
        const char* endTag;
        const char* expected;
    };
    // The tags stay and only the text between them goes. In "S1 S2 x E" the start tag nearest to E
    // is the second S, so "2 x " is removed and "S1 " is kept. In "S x E y E" the last E has just
    // one S before it, so everything between goes, the inner E included. Tags on different lines
    // do not pair.
    const Case cases[] = {
        {"a[b]x[/b]c", "[b]", "[/b]", "a[b][/b]c"},
        {"S1 S2 x E", "S", "E", "S1 SE"},
        {"S x\ny E", "S", "E", "S x\ny E"}, // a line break ends the search
        {"S x\r\ny E", "S", "E", "S x\r\ny E"},
        {"S a\nS b E", "S", "E", "S a\nSE"},
        {"S1E S2E", "S", "E", "SE SE"},
        {"S x E y E", "S", "E", "SE"}, // the last end tag takes the inner one with it
        {"E x S", "S", "E", "E x S"},
        {"no tags", "S", "E", "no tags"},
        {"", "S", "E", ""},
        {"f(a+b) g(c*d)", "(", ")", "f() g()"}, // regular-expression characters are plain text
        {"x.*y*.z .*q", ".*", "*.", "x.**.z .*q"},
        {"[[x]]", "[", "]", "[[]"}, // the middle is lazy toward the start tag only
        {"<i>a</i><i>b</i>", "<i>", "</i>", "<i></i><i></i>"},
        {"a|b|c|d", "|", "|", "a|b||d"}, // shared tags pair from the end
        {"aEbE", "", "E", "aEbE"},       // an empty start tag empties nothing
        {"aSbc\nSd", "S", "", "aS\nS"},  // an empty end tag matches at each line's end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::RemoveBetween(c.source, c.startTag, c.endTag), c.expected) << c.source;
    }
}

} // namespace
