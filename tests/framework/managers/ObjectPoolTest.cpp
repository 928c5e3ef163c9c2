/*
 * Checks a pool that makes instances of a template ahead of time, hands them out active and takes
 * them back inactive under a home transform. Fill, Take and Return move instances between idle and
 * out, and the tests follow them by the counts and by parent, place and active state. An empty
 * pool makes one more instance, a second return is refused, and an instance destroyed elsewhere
 * leaves the counts. The templates are JSON text that names the component, so its type is
 * registered before they are added.
 */
#include "framework/managers/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using PlimsettGame::Managers::ObjectPool;

class PooledMarker final : public engine::Component {
public:
    // Shows whether template data reached an instance: the template sets 7, while a bare component
    // would read 0.
    int value = 0;
    static void Declare(engine::TypeBuilder<PooledMarker>& type) {
        // Ties the name used in the template's fields to this member, which is how the 7 gets
        // here.
        type.Field("value", &PooledMarker::value);
    }
};

constexpr std::string_view Owner = "Tests.PoolOwner";

// A manager object and two templates: one with the pooled component, one without.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::TypeRegistry::Get().AddComponent<PooledMarker>();
        engine::ResourceStore& store = engine::ResourceStore::Get();
        store.AddText("Marker", R"({ "type": "Template", "root": { "name": "Marker",
            "position": [0, 2, 0],
            "components": [ { "type": "PooledMarker", "fields": { "value": 7 } } ] } })");
        store.AddText("Plain", R"({ "type": "Template", "root": { "name": "Plain" } })");
        marker = store.FindTemplate("Marker");
        plain = store.FindTemplate("Plain");
        ASSERT_NE(marker, nullptr);
        home = &engine::GameObject::Create("Manager")->GetTransform();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    const engine::Template* marker = nullptr;
    const engine::Template* plain = nullptr;
    engine::Transform* home = nullptr;
    // The test library builds a new fixture object for each test, so no pool carries instances
    // over from another one.
    ObjectPool<PooledMarker> pool;
};

TEST_F(ObjectPoolTest, FillParksInactiveChildrenAtTheTemplatePlace) {
    pool.Fill(marker, 3, *home, Owner);
    ASSERT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(pool.OutCount(), 0);
    for (const engine::Ref<PooledMarker>& idle : pool.Idle()) {
        const engine::GameObject& object = idle->GetGameObject();
        EXPECT_FALSE(object.ActiveSelf());
        EXPECT_EQ(object.GetTransform().Parent(), home);
        // Fill keeps the template's own local place, here (0, 2, 0); Return, by contrast, parks at
        // zero, as a later test shows.
        EXPECT_EQ(object.GetTransform().LocalPosition(), engine::Vector3(0.0f, 2.0f, 0.0f));
        EXPECT_EQ(idle->value, 7);
    }
}

TEST_F(ObjectPoolTest, TakesTheLastReturnedFirst) {
    pool.Fill(marker, 2, *home, Owner);
    PooledMarker* a = pool.Take(marker, *home, Owner);
    PooledMarker* b = pool.Take(marker, *home, Owner);
    ASSERT_TRUE(a != nullptr && b != nullptr && a != b);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.OutCount(), 2);
    pool.Return(*a, *home, true);
    pool.Return(*b, *home, true);
    // The idle instances work as a stack: a went back first and b second, so b comes out first.
    EXPECT_EQ(pool.Take(marker, *home, Owner), b);
    EXPECT_EQ(pool.Take(marker, *home, Owner), a);
}

TEST_F(ObjectPoolTest, AnEmptyPoolGrowsByOneActiveChildWithAWarning) {
    engine::LogCapture log;
    // There was no Fill, so Take has to make the instance itself, and it counts as out straight
    // away.
    PooledMarker* made = pool.Take(marker, *home, Owner);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetGameObject().ActiveSelf());
    EXPECT_EQ(made->GetTransform().Parent(), home);
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.OutCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ran dry"));
}

TEST_F(ObjectPoolTest, ASecondReturnOfAnIdleObjectIsSkipped) {
    pool.Fill(marker, 1, *home, Owner);
    PooledMarker* item = pool.Take(marker, *home, Owner);
    EXPECT_TRUE(pool.Return(*item, *home, true));
    // Accepting it would list the same object as idle twice, and two later takes would hand it to
    // two users at once.
    EXPECT_FALSE(pool.Return(*item, *home, true));
    EXPECT_EQ(pool.Idle().size(), 1u);
    // Handed out once only: the next take must make a new one.
    engine::LogCapture log;
    EXPECT_EQ(pool.Take(marker, *home, Owner), item);
    EXPECT_NE(pool.Take(marker, *home, Owner), item);
}

TEST_F(ObjectPoolTest, ReturnParksAtZeroAndResetsRotationOnlyWhenAsked) {
    pool.Fill(marker, 2, *home, Owner);
    engine::Transform* elsewhere = &engine::GameObject::Create("Level")->GetTransform();
    const engine::Quaternion turned = engine::Quaternion::Euler({0.0f, 90.0f, 0.0f});
    // The last returned instance is taken first, so both passes use the same one, and it is moved
    // and turned anew each time.
    for (const bool reset : {true, false}) {
        PooledMarker* item = pool.Take(marker, *home, Owner);
        item->GetTransform().SetParent(elsewhere);
        item->GetTransform().SetPositionAndRotation({5.0f, 1.0f, 30.0f}, turned);
        pool.Return(*item, *home, reset);
        const engine::Transform& parked = item->GetTransform();
        EXPECT_EQ(parked.Parent(), home);
        EXPECT_EQ(parked.LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
        // The place is zeroed in both passes and only the rotation depends on the flag: identity
        // with it, still 90 degrees about y without it. The home transform is not turned, so the
        // world rotation set above equals the local one read here.
        const engine::Quaternion expected = reset ? engine::Quaternion::Identity() : turned;
        EXPECT_NEAR(engine::Quaternion::Angle(parked.LocalRotation(), expected), 0.0f, 0.01f) << reset;
    }
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWithItsHolderLeavesTheCounts) {
    pool.Fill(marker, 2, *home, Owner);
    engine::GameObject* level = engine::GameObject::Create("Level");
    // Moved under the level, so that destroying the level takes the instance along without any
    // Return.
    pool.Take(marker, *home, Owner)->GetTransform().SetParent(&level->GetTransform());
    EXPECT_EQ(pool.OutCount(), 1);
    // Immediate, so the counts can be read without a step. The one out is gone with the level,
    // while the idle one is under the home transform and stays.
    engine::Object::DestroyImmediate(level);
    EXPECT_EQ(pool.OutCount(), 0);
    EXPECT_EQ(pool.IdleCount(), 1);
}

TEST_F(ObjectPoolTest, ATemplateWithoutTheComponentOrNoTemplateMakesNothing) {
    engine::LogCapture log;
    pool.Fill(plain, 3, *home, Owner);
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.Take(plain, *home, Owner), nullptr);
    EXPECT_EQ(pool.Take(nullptr, *home, Owner), nullptr);
    // Neither the fill nor the takes may leave a rejected instance behind under the home
    // transform.
    EXPECT_EQ(home->ChildCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no"));
}

TEST_F(ObjectPoolTest, WholeObjectsPoolToo) {
    // A pool of whole objects needs no component, so the plain template that yields nothing for
    // PooledMarker works here.
    ObjectPool<engine::GameObject> objects;
    objects.Fill(plain, 1, *home, Owner);
    engine::GameObject* taken = objects.Take(plain, *home, Owner);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_TRUE(objects.Return(*taken, *home, false));
    EXPECT_TRUE(objects.IsIdle(*taken));
}

} // namespace
