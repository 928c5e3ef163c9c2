/*
 * Checks that a dictionary's public pair list and its keyed lookup stay in step.
 * OnAfterDeserialize builds the lookup from the list, and later changes made through the
 * dictionary must show up in both. Most tests start from Loaded, change something and compare the
 * list as text through KeysOf. Tests that assign the list directly call OnAfterDeserialize before
 * they use the lookup. The last cases copy pairs into a caller's array, use object references as
 * keys and inspect the registered type.
 */
#include "framework/utilities/GenericDictionary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using PlimsettGame::Utilities::CustomSerializable::GenericDictionary;
using Dictionary = GenericDictionary<std::string, int>;
using Pair = Dictionary::KeyValuePair;
using Pairs = std::vector<Pair>;

// Writes each pair as "key=value" in list order, so a single comparison covers keys, values and
// positions.
std::vector<std::string> KeysOf(const Pairs& pairs) {
    std::vector<std::string> keys;
    for (const Pair& pair : pairs) {
        keys.push_back(pair.key + "=" + std::to_string(pair.value));
    }
    return keys;
}

// Imitates loading: the list is filled first, because OnAfterDeserialize builds the lookup from
// what the list holds at that moment.
Dictionary Loaded(Pairs pairs) {
    Dictionary dictionary;
    dictionary.list = std::move(pairs);
    dictionary.OnAfterDeserialize();
    return dictionary;
}

using Texts = std::vector<std::string>;

TEST(GenericDictionaryTest, ARepeatedKeyInTheListIsFlaggedAndSkipped) {
    Dictionary dictionary = Loaded({{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_TRUE(dictionary.keyCollision);
    EXPECT_EQ(dictionary.Count(), 2);
    // The first of the repeated pairs wins, so the lookup holds 1 and not 3.
    EXPECT_EQ(dictionary["a"], 1);

    EXPECT_TRUE(dictionary.Remove("b"));
    // The skipped pair stays in the list; loading ignores it but doesn't delete it.
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"a=1", "a=3"}));
    dictionary["a"] = 5; // a kept position 0
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"a=5", "a=3"}));

    // The repeat is still in the list, so a second load flags it again, and the first pair now
    // supplies the 5 written above.
    dictionary.OnAfterDeserialize();
    EXPECT_TRUE(dictionary.keyCollision);
    EXPECT_EQ(dictionary["a"], 5);
}

TEST(GenericDictionaryTest, AReloadAfterACleanListClearsTheFlag) {
    Dictionary dictionary = Loaded({{"a", 1}, {"a", 2}});
    dictionary.list = {{"a", 1}};
    // The flag is worked out anew on each load, so the collision from the first load must not
    // stick.
    dictionary.OnAfterDeserialize();
    EXPECT_FALSE(dictionary.keyCollision);
}

TEST(GenericDictionaryTest, ARemovedKeyDoesNotComeBackFromASkippedRepeat) {
    Dictionary dictionary = Loaded({{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_TRUE(dictionary.Remove("a"));
    // Removal drops every pair with that key. If a=3 stayed behind, the reload below would bring
    // "a" back.
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"b=2"}));
    dictionary.OnAfterDeserialize();
    EXPECT_FALSE(dictionary.ContainsKey("a"));
    // The list now has one entry, so a position of 1 remembered from before the removal would
    // point past its end.
    dictionary["b"] = 4; // b's position followed the removal
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"b=4"}));
}

TEST(GenericDictionaryTest, SettingReplacesAKnownPairInPlaceAndAppendsANewOne) {
    Dictionary dictionary = Loaded({{"a", 1}, {"b", 2}, {"c", 3}});
    dictionary["b"] = 20;
    dictionary["d"] = 4;
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"a=1", "b=20", "c=3", "d=4"}));
    dictionary.Remove("a");
    // Removing "a" moved "d" from position 3 to 2; the write must follow it there and not append a
    // second pair.
    dictionary["d"] = 40;
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"b=20", "c=3", "d=40"}));
}

TEST(GenericDictionaryTest, AddingAKnownKeyIsAnErrorAndChangesNothing) {
    Dictionary dictionary;
    dictionary.Add("a", 1);
    dictionary.Add(Pair{"b", 2});
    // Add refuses a known key, whereas assignment through the brackets replaces its value.
    EXPECT_THROW(dictionary.Add("a", 9), std::invalid_argument);
    EXPECT_EQ(dictionary["a"], 1);
    EXPECT_EQ(dictionary.list.size(), 2u);
}

TEST(GenericDictionaryTest, ReadingAMissingKeyIsAnError) {
    // Being const, the dictionary can use only the reading form of the brackets, which throws and
    // cannot insert the key.
    const Dictionary dictionary = Loaded({{"a", 1}});
    EXPECT_THROW(static_cast<void>(dictionary["z"]), std::out_of_range);
    int value = -1;
    EXPECT_FALSE(dictionary.TryGetValue("z", value));
    // A failed lookup leaves the caller's variable as it was.
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
}

TEST(GenericDictionaryTest, PairOperationsNeedTheValueToMatch) {
    Dictionary dictionary = Loaded({{"a", 1}});
    EXPECT_FALSE(dictionary.Contains(Pair{"a", 2}));
    EXPECT_FALSE(dictionary.Remove(Pair{"a", 2}));
    EXPECT_TRUE(dictionary.Contains(Pair{"a", 1}));
    EXPECT_TRUE(dictionary.Remove(Pair{"a", 1}));
    EXPECT_EQ(dictionary.Count(), 0);
    // Removing a key that is already gone reports false and does not throw.
    EXPECT_FALSE(dictionary.Remove("a"));
}

TEST(GenericDictionaryTest, CountsAndEnumerationFollowTheLookup) {
    Dictionary dictionary = Loaded({{"b", 2}, {"a", 1}, {"b", 3}});
    // Keys come out sorted, although the list starts with "b", and the values follow the same
    // order.
    EXPECT_EQ(dictionary.Keys(), (Texts{"a", "b"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 2}));
    int seen = 0;
    for (const auto& [key, value] : dictionary) {
        seen += value;
    }
    // The sum is 1 + 2; counting the skipped pair b=3 as well would give 6.
    EXPECT_EQ(seen, 3);
}

TEST(GenericDictionaryTest, ClearEmptiesEverythingButKeepsTheFlag) {
    Dictionary dictionary = Loaded({{"a", 1}, {"a", 2}});
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.list.empty());
    // Clear leaves the flag as the last load set it.
    EXPECT_TRUE(dictionary.keyCollision);
    // After Clear, "a" must count as new and be appended; its old position no longer exists.
    dictionary["a"] = 3;
    EXPECT_EQ(KeysOf(dictionary.list), (Texts{"a=3"}));
}

// One CopyTo call: the length is that of the destination array, and a case that is not present
// passes a null pointer instead.
struct CopyCase {
    const char* name;
    bool present;
    size_t length;
    int index;
    const char* error; // empty: copies
};

class GenericDictionaryCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(GenericDictionaryCopyTest, ChecksTheDestinationFirst) {
    const CopyCase& c = GetParam();
    const Dictionary dictionary = Loaded({{"b", 2}, {"a", 1}});
    // The filler pair shows up as "-=0", which reveals any slot written outside the copied range.
    Pairs array(c.length, Pair{"-", 0});
    Pairs* destination = c.present ? &array : nullptr;
    if (std::string(c.error).empty()) {
        dictionary.CopyTo(destination, c.index);
        Texts expected(c.length, "-=0");
        // Pairs are copied in key order, not list order. With length 4 and index 1 the result is
        // filler, a=1, b=2, filler.
        expected[static_cast<size_t>(c.index)] = "a=1";
        expected[static_cast<size_t>(c.index) + 1] = "b=2";
        EXPECT_EQ(KeysOf(array), expected);
        return;
    }
    try {
        dictionary.CopyTo(destination, c.index);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), c.error);
        // The negative index must raise std::out_of_range, and the other errors must not.
        EXPECT_EQ(std::string(c.name) == "NegativeIndex",
                  dynamic_cast<const std::out_of_range*>(&error) != nullptr);
    }
}

// NoArray also has a negative index, so its message shows that the null check comes first.
// TooShort leaves 3 - 2 = 1 slot for two pairs. In IndexPastTheEnd, an unsigned 3 - 5 would wrap
// to a huge number and seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericDictionaryCopyTest,
    ::testing::Values(CopyCase{"Fits", true, 4, 1, ""}, CopyCase{"ExactFit", true, 2, 0, ""},
                      CopyCase{"NoArray", false, 0, -1, "The array cannot be null."},
                      CopyCase{"NegativeIndex", true, 3, -1, "The starting array index cannot be negative."},
                      CopyCase{"TooShort", true, 3, 2,
                               "The destination array has fewer elements than the collection."},
                      CopyCase{"IndexPastTheEnd", true, 3, 5,
                               "The destination array has fewer elements than the collection."}),
    [](const auto& param) { return std::string(param.param.name); });

class ObjectKeysTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(ObjectKeysTest, AnAbsentReferenceKeyIsSkippedOnLoadAndRefusedOnAdd) {
    using ByObject = GenericDictionary<engine::Ref<engine::GameObject>, int>;
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    ByObject dictionary;
    // The default reference points to no object. It is skipped and raises the collision flag even
    // though no key is repeated.
    dictionary.list = {{engine::Ref<engine::GameObject>(), 1}, {gate, 2}};
    dictionary.OnAfterDeserialize();
    EXPECT_TRUE(dictionary.keyCollision);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary[gate], 2);
    // Loading tolerates an absent key, but adding one in code throws.
    EXPECT_THROW(dictionary.Add(engine::Ref<engine::GameObject>(), 3), std::invalid_argument);
}

TEST_F(ObjectKeysTest, DeclaresItsListForAuthoredData) {
    const engine::ValueType& type = engine::TypeRegistry::Get().ValueTypeOf<Dictionary>();
    ASSERT_EQ(type.kind, engine::ValueKind::Record);
    ASSERT_NE(type.record->FindField("list"), nullptr);
    // Follows the list field to its element type, whose record must have two fields. The assertion
    // above keeps a missing field from being dereferenced.
    EXPECT_EQ(type.record->FindField("list")->type->element->record->Fields().size(), 2u);
    EXPECT_NE(type.record->FindField("keyCollision"), nullptr);
}

} // namespace
