/*
 * Gives squad tests a small, repeatable world built from in-memory content instead of the shipped
 * files. Setup resets the runtime, installs the service doubles, registers the types and only then
 * adds the texts that name those types; teardown undoes this in reverse. Tests fill a projectile
 * pool with MakePools and advance simulated time with Frame or Seconds, so nothing depends on the
 * real clock.
 */
#pragma once

#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/Services.h"
#include "game/GameTypes.h"
#include "game/settings/GameSettings.h"
#include "game/squad/ItemPoolManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace squadtest {

using Game::Settings::GameSettings;
using PlimsettGame::Managers::ItemPoolManager;

// Game settings with wide limits, test doubles for every service and a projectile pool whose
// type 3 (GunBullet) holds a small flying sphere.
class SquadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
        doubles.emplace(engine::Services::InstallTestDoubles());
        engine::TypeRegistry& types = engine::TypeRegistry::Get();
        engine::RegisterAnimationTypes(types);
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        Game::RegisterGameTypes(types);
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(99);
        engine::ResourceStore& store = engine::ResourceStore::Get();
        store.AddText("GameSettings", R"({ "type": "GameSettings", "fields": {
            "minRate": 0.5, "maxRate": 3, "minRange": 5, "maxRange": 30,
            "rateMultiply": 0.1, "rangeMultiply": 1, "playerTransformClamp": [-3, 3],
            "conveyorPosition": -6, "endPoint": 100 } })");
        store.AddText("Bullet", R"({ "type": "Template", "root": { "name": "Bullet",
            "components": [ { "type": "ThrowObject", "fields": { "type": "GunBullet", "throwSpeed": 20 } },
                            { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.2 } } ] } })");
        // Read last, because the settings asset exists only once its type is registered and its
        // text is in the store.
        settings = GameSettings::Current();
    }

    void TearDown() override {
        // The doubles go before the services and the runtime are reset, and the log level returns
        // to Info so that later tests are not left with the quieter one.
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }

    // The pool manager with `count` pools, only GunBullet's filled with `amount` projectiles of
    // template `bullet`.
    ItemPoolManager& MakePools(int amount = 2, int count = 9, const char* bullet = "Bullet") {
        // Starts inactive so that the pool list is complete before the manager comes to life;
        // activating it first would let it see empty pools.
        engine::GameObject* holder = engine::GameObject::Create("ItemPoolManager", nullptr, false);
        auto* pools = holder->AddComponent<ItemPoolManager>();
        pools->itemPools.resize(static_cast<size_t>(count));
        // Index 3 exists only from four pools up. With a smaller count no pool gets a template,
        // which lets a test try a manager that lacks the GunBullet pool.
        if (count > 3) {
            pools->itemPools[3].initialAmount = amount;
            pools->itemPools[3].throwObjectTemplate = engine::ResourceStore::Get().FindTemplate(bullet);
        }
        holder->SetActive(true);
        Frame();
        return *pools;
    }

    static void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::Get().Step(dt); }
    static void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame instead of cutting off: 0.3 seconds gives
        // about 18.5 and so 18 frames, even if the float product falls just below 18.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    std::optional<engine::TestServiceDoubles> doubles;
    GameSettings* settings = nullptr;
};

} // namespace squadtest
