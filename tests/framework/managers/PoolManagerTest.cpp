/*
 * Exercises a pool that hands out template copies by slot number and takes them back, either early
 * or when the slot's lifetime runs out. The fixture builds a live manager afresh for each test.
 * The tests then advance engine frames by hand and compare the idle and out counts with what
 * became of the popped object.
 */
#include "framework/managers/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "framework/FrameworkTypes.h"

#include <gtest/gtest.h>

namespace {

using PlimsettGame::Managers::PoolManager;

// A manager with two slots: a spark that lives 2 s, and an entry without a template.
class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Time::SetTimeScale(1.0f);
        PlimsettGame::RegisterFrameworkTypes(engine::TypeRegistry::Get());
        engine::ResourceStore::Get().AddText("Spark",
                                             R"({ "type": "Template", "root": { "name": "Spark" } })");
        // The holder stays inactive until both slots are filled in, so the manager becomes active
        // with its configuration complete.
        engine::GameObject* holder = engine::GameObject::Create("PoolManager", nullptr, false);
        manager = holder->AddComponent<PoolManager>();
        manager->poolItems.resize(2);
        manager->poolItems[0].templateObject = engine::ResourceStore::Get().FindTemplate("Spark");
        manager->poolItems[0].amount = 2;
        manager->poolItems[0].destroyDuration = 2.0f;
        holder->SetActive(true);
        Frame(0.0f);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Runtime::Reset();
    }
    static void Frame(float seconds) { engine::Runtime::Get().Step(seconds); }
    static void Run(float seconds) {
        // The small tolerance absorbs the rounding left by repeated subtraction, so 1.9 gives 19
        // frames and not a stray twentieth.
        for (float left = seconds; left > 1e-4f; left -= 0.1f) {
            Frame(0.1f);
        }
    }

    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, APoppedEffectComesBackAfterItsLifetimeOfRealTime) {
    engine::Time::SetTimeScale(0.25f); // slow motion must not stretch the lifetime
    engine::GameObject* effect = manager->Pop(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    // Detached on purpose, so the parent check below proves that the return put it back under the
    // manager.
    effect->GetTransform().SetParent(nullptr);
    EXPECT_EQ(manager->OutCount(0), 1);
    // 1.9 s falls short of the 2 s lifetime and 2.1 s passes it. At quarter speed 2.1 s is only
    // about 0.5 s of game time, so a scaled timer would still be waiting.
    Run(1.9f);
    EXPECT_TRUE(effect->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), &manager->GetTransform());
    EXPECT_EQ(manager->IdleCount(0), 2);
    EXPECT_EQ(manager->OutCount(0), 0);
}

TEST_F(PoolManagerTest, AnEffectDestroyedWithItsParentIsSkippedByTheReturn) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    // As a child of the level the copy is destroyed with it, which leaves one of the two pooled
    // copies.
    manager->Pop(0)->GetTransform().SetParent(&level->GetTransform());
    engine::Object::Destroy(level);
    Run(2.5f);
    EXPECT_EQ(manager->IdleCount(0), 1);
    EXPECT_EQ(manager->OutCount(0), 0);
    EXPECT_EQ(manager->GetTransform().ChildCount(), 1);
}

TEST_F(PoolManagerTest, AnEarlyReturnThenTheTimedOneLeavesOneIdleEntry) {
    engine::GameObject* effect = manager->Pop(0);
    manager->Push(0, effect);
    // Runs past the 2 s at which the timed return falls due. Adding the same object again would
    // make three idle entries.
    Run(2.5f);
    EXPECT_EQ(manager->poolItems[0].stacks.Idle().size(), 2u);
}

TEST_F(PoolManagerTest, SlotsWithoutATemplateOrOutOfRangeGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(manager->Pop(1), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u); // an empty entry is silent
    EXPECT_EQ(manager->Pop(7), nullptr);
    EXPECT_EQ(manager->Pop(-1), nullptr);
    manager->Push(9, &manager->GetGameObject());
    // The three out-of-range calls (7, -1 and 9) log one warning between them.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
}

} // namespace
