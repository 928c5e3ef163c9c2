/*
 * Runs a save component through a full round trip: the test sets authored data and a key, a frame
 * starts the component, and the value stored under that key, if it fits, replaces the data. Saving
 * writes the data back, so a second component with the same key starts from it. The three small
 * subclasses give an int, a list and a vector to store, and the fixture swaps in service doubles
 * so that the store belongs to the test.
 */
#include "framework/utilities/SaveData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using PlimsettGame::Utilities::ISaveData;
using PlimsettGame::Utilities::SaveData;

class CoinsSave : public SaveData<int> {
public:
    // Hands this class's own builder to the base, so that the key, the data and the Save operation
    // are registered under CoinsSave, where the last test looks them up.
    static void Declare(engine::TypeBuilder<CoinsSave>& type) { SaveData::Declare(type); }
};

class SlotsSave : public SaveData<std::vector<int>> {};
class SpotSave : public SaveData<Vector3> {};

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Several tests use the key "coins", so a store that outlived its test would break those
        // that expect the authored number.
        engine::Services::InstallTestDoubles();
    }
    void TearDown() override {
        engine::Services::Reset();
        engine::Runtime::Reset();
    }

    // Authored fields set, then started by a frame.
    template <typename T, typename V>
    static T* Make(const char* key, const V& authored) {
        // Created inactive: the key and the data must be in place before the component starts and
        // looks for its stored value.
        GameObject* object = GameObject::Create("Saved", nullptr, false);
        T* component = object->AddComponent<T>();
        component->dataKey = key;
        component->data = authored;
        object->SetActive(true);
        engine::Runtime::Get().Step(0.02f);
        return component;
    }
};

TEST_F(SaveDataTest, StartingWithoutAStoredValueKeepsTheAuthoredData) {
    EXPECT_EQ((Make<CoinsSave>("coins", 7)->data), 7);
    EXPECT_EQ((Make<SlotsSave>("slots", std::vector<int>{0, 2})->data), (std::vector<int>{0, 2}));
}

TEST_F(SaveDataTest, StartingLoadsTheStoredValue) {
    engine::Services::Saves().SetInt("coins", 42);
    engine::Services::Saves().SetVector3("spot", {1.0f, 2.0f, 3.0f});
    EXPECT_EQ((Make<CoinsSave>("coins", 7)->data), 42);
    EXPECT_EQ((Make<SpotSave>("spot", Vector3{})->data), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(SaveDataTest, SavedDataComesBackInAnotherComponentWithTheKey) {
    CoinsSave* first = Make<CoinsSave>("coins", 0);
    first->data = 15;
    static_cast<ISaveData*>(first)->Save();
    EXPECT_EQ(engine::Services::Saves().GetInt("coins"), 15);
    EXPECT_EQ((Make<CoinsSave>("coins", 0)->data), 15);
    // A key with nothing stored shows that the 15 belongs to "coins" alone.
    EXPECT_EQ((Make<CoinsSave>("other", 3)->data), 3);
}

TEST_F(SaveDataTest, AValueOfAnotherKindUnderTheKeyKeepsTheData) {
    engine::Services::Saves().SetVector3("coins", {1.0f, 1.0f, 1.0f});
    EXPECT_EQ((Make<CoinsSave>("coins", 9)->data), 9);
}

TEST_F(SaveDataTest, IsFoundAsSaveDataAndRegistersItsFields) {
    CoinsSave* coins = Make<CoinsSave>("coins", 1);
    EXPECT_EQ(coins->GetGameObject().GetComponent<ISaveData>()->DataKey(), "coins");
    const engine::TypeInfo& type = engine::TypeRegistry::Get().AddComponent<CoinsSave>();
    EXPECT_NE(type.FindField("dataKey"), nullptr);
    EXPECT_NE(type.FindField("data"), nullptr);
    EXPECT_TRUE(type.HasOperation("Save"));
}

} // namespace
