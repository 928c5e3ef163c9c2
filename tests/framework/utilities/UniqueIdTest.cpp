/*
 * Follows identifiers through the shared table behind UniqueId::Find and AllGuids: a component
 * enters it when its object becomes active and leaves it when the object is destroyed. A repeated
 * identifier stays with its first holder, and an empty one is not entered.
 */
#include "framework/utilities/UniqueId.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using PlimsettGame::Utilities::UniqueId;

class UniqueIdTest : public ::testing::Test {
protected:
    // The table is static, so the tests that count its entries rely on nothing being left from an
    // earlier one.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // As content builds it: fields first, then the object comes to life.
    static UniqueId* Make(const std::string& name, const std::string& id) {
        GameObject* object = GameObject::Create(name, nullptr, false);
        auto* component = object->AddComponent<UniqueId>();
        component->uniqueId = id;
        object->SetActive(true);
        return component;
    }
};

TEST_F(UniqueIdTest, AnIdentifierIsFoundWhileItsObjectLives) {
    UniqueId* door = Make("Door", "3f2a");
    EXPECT_EQ(UniqueId::Find("3f2a"), door);
    EXPECT_EQ(UniqueId::AllGuids().size(), 1u);
    // Destroyed at once rather than at a later frame, so the table can be checked on the next
    // line.
    engine::Object::DestroyImmediate(&door->GetGameObject());
    EXPECT_EQ(UniqueId::Find("3f2a"), nullptr);
    EXPECT_TRUE(UniqueId::AllGuids().empty());
}

TEST_F(UniqueIdTest, TheFirstHolderOfARepeatedIdentifierKeepsIt) {
    // Opened before the second object is made, because the warning is logged as that object comes
    // to life.
    engine::LogCapture log;
    UniqueId* first = Make("First", "same");
    UniqueId* second = Make("Second", "same");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Second: the identifier same already belongs to First."));
    EXPECT_EQ(UniqueId::Find("same"), first);
    engine::Object::DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(UniqueId::Find("same"), first); // the copy's end does not free the first's identifier
}

TEST_F(UniqueIdTest, AnEmptyIdentifierIsNotRegistered) {
    Make("Blank", "");
    EXPECT_TRUE(UniqueId::AllGuids().empty());
}

} // namespace
