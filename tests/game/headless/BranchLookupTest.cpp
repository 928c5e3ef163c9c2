/*
 * Checks that a BranchLookup gives the same answer as a fresh search below the same root, whatever
 * has changed in the hierarchy since it was last asked. Each table row holds one change. For each
 * row a new scene is built, both lookups are asked once, the change is made, and their next
 * answers are compared with the engine's own search.
 */
#include "game/headless/BranchLookup.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;

class Piece final : public engine::Component {};

class BranchLookupTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(BranchLookupTest, FindsWhatASearchWouldFindNowAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        void (*change)(GameObject& level, GameObject& elsewhere);
    };
    const Case cases[] = {
        {"nothing",
         [](GameObject&, GameObject&) {
         }},
        {"a new piece",
         [](GameObject& level, GameObject&) {
             GameObject::Create("New", &level.GetTransform())->AddComponent<Piece>();
         }},
        {"a piece switched off",
         [](GameObject& level, GameObject&) {
             // Whether an inactive piece counts is not written down here; the engine's search
             // decides it.
             level.GetTransform().GetChild(0)->GetGameObject().SetActive(false);
         }},
        {"a piece destroyed",
         [](GameObject& level, GameObject&) {
             engine::Object::DestroyImmediate(&level.GetTransform().GetChild(0)->GetGameObject());
         }},
        {"a component removed",
         [](GameObject& level, GameObject&) {
             // Only the component goes. Its GameObject stays in place, so the number of children
             // does not change.
             engine::Object::DestroyImmediate(
                 level.GetTransform().GetChild(1)->GetGameObject().GetComponent<Piece>());
         }},
        {"a piece moved away",
         [](GameObject& level, GameObject& elsewhere) {
             level.GetTransform().GetChild(0)->SetParent(&elsewhere.GetTransform());
         }},
        {"the order changed",
         [](GameObject& level, GameObject&) {
             // The same three pieces remain, but 0, 1, 2 becomes 1, 2, 0, so a check of the count
             // alone would miss it.
             level.GetTransform().GetChild(0)->SetAsLastSibling();
         }},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        GameObject* level = GameObject::Create("Level");
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        for (int i = 0; i < 3; ++i) {
            GameObject::Create("Piece", &level->GetTransform())->AddComponent<Piece>();
        }
        // Two separate lookups, so that a call to All cannot prepare the answer that First gives,
        // or the reverse.
        Game::Headless::BranchLookup<Piece> all;
        Game::Headless::BranchLookup<Piece> first;
        ASSERT_EQ(all.All(*level).size(), 3u);
        // Asked before the change on purpose: an answer remembered from here would now be out of
        // date.
        first.First(*level);
        c.change(*level, *elsewhere);
        std::vector<Piece*> expected;
        level->GetComponentsInChildren<Piece>(expected);
        EXPECT_EQ(all.All(*level), expected) << c.what;
        EXPECT_EQ(first.First(*level), level->GetComponentInChildren<Piece>()) << c.what;
    }
}

} // namespace
