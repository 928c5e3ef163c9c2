/*
 * Checks squad data from two sides: small templates with a speed of zero must be reported as
 * errors while loading, and the shipped content must yield a soldier table whose eight rows agree
 * with each other. The first test needs only the registered types and an in-memory store, while
 * the second starts the whole game on the real content folder. Both work on process-wide
 * singletons, so they reset the runtime before they begin and again at their end.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Services.h"
#include "game/GameStart.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/visuals/SkinnedModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace squadtest {
namespace {

using Game::Scripts::Gorvane::SoldierDatabase;
using Game::Scripts::Gorvane::Soldiers::Soldier;

TEST(SquadContentTest, SpeedsOfZeroAreRefusedWithObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
    };
    for (const Case& c : {Case{"ThrowObject", "throwSpeed"}, Case{"Soldier", "movementSpeed"},
                          Case{"Soldier", "remoteSpeed"}}) {
        SCOPED_TRACE(c.field);
        // Every case stores its template under the same name, Piece, so each needs a fresh runtime
        // and store.
        engine::Runtime::Reset();
        const engine::LogCapture quiet;
        Game::RegisterAllTypes();
        engine::ResourceStore& store = engine::ResourceStore::Get();
        // For the first case the joined text holds a ThrowObject component whose fields are
        // "throwSpeed": 0.
        store.AddText("Piece", std::string(R"({ "type": "Template", "root": { "name": "Piece", "components": [
            { "type": ")") + c.component +
                                   R"(", "fields": { ")" + c.field + R"(": 0 } } ] } })");
        bool found = false;
        for (const engine::ContentError& error : store.LoadAll()) {
            // Object, field and message must match in one and the same error. The field is
            // qualified by its component, as in Soldier.remoteSpeed.
            found = found ||
                    (error.object == "Piece" && error.field == std::string(c.component) + "." + c.field &&
                     error.message.find("must be above 0") != std::string::npos);
        }
        EXPECT_TRUE(found);
    }
    engine::Runtime::Reset();
}

// The shipped soldier table: evolution relies on each template's level being its row, and a
// player tells the levels apart by their look while they hit harder level by level.
TEST(SquadContentTest, EverySoldierLevelLooksItsOwnAndOutshootsTheOneBelow) {
    engine::Runtime::Reset();
    // Kept in an optional so that the doubles can be destroyed by hand below, before the services
    // are reset.
    std::optional<engine::TestServiceDoubles> doubles(engine::Services::InstallTestDoubles());
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    ASSERT_TRUE(Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content"));
    const auto* table = engine::ResourceStore::Get().Find<SoldierDatabase>("SoldierDatabase");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 8);
    // Sets drop duplicates, so the sizes checked after the loop reach 8 only if no two levels
    // share a colour or a headgear.
    std::set<std::tuple<float, float, float>> uniforms;
    std::set<int> headgear;
    // Starting from 0 also demands that the weakest level does some damage.
    float lastDamage = 0.0f;
    for (int level = 0; level < table->Count(); ++level) {
        Soldier* soldier = table->GetSoldierInstance(level);
        ASSERT_NE(soldier, nullptr);
        EXPECT_EQ(soldier->GetLevel(), level);
        const auto* model = soldier->meshRenderer.Get();
        ASSERT_NE(model, nullptr);
        uniforms.insert({model->uniform.r, model->uniform.g, model->uniform.b});
        headgear.insert(static_cast<int>(model->headgear));
        const auto* gun = soldier->shootMechanism.Get();
        ASSERT_NE(gun, nullptr);
        EXPECT_GT(gun->damage, lastDamage) << level;
        lastDamage = gun->damage;
        EXPECT_EQ(static_cast<int>(gun->shooterType), level); // one weapon per level, weakest first
    }
    EXPECT_EQ(uniforms.size(), 8u);
    EXPECT_EQ(headgear.size(), 8u);
    doubles.reset();
    engine::Services::Reset();
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
}

} // namespace
} // namespace squadtest
