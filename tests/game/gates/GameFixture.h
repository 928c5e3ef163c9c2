#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "game/GameStart.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/ThrowObject.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace gatestest {

using Game::Scripts::Gorvane::Soldiers::Soldier;
using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::Gorvane::Soldiers::ThrowObjectType;
using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

// The shipped game started headless on its first level, for placing gate prefabs in it and
// driving them with real projectiles and soldiers.
class GameFixture : public gametest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(gametest::StartShippedGame());
        // Past the haptics' rate limit, which counts from the start.
        Frames(12);
        level = LevelManager::Instance()->CurrentLevel();
        ASSERT_NE(level, nullptr);
    }

    // A prefab placed in the level, far down the track so the squad never reaches it.
    template <typename T>
    T* Place(const char* prefab, const engine::Vector3& position) {
        const engine::Template* source = engine::ResourceStore::Get().FindTemplate(prefab);
        EXPECT_NE(source, nullptr) << prefab;
        engine::GameObject* placed =
            engine::Instantiate(*source, position, engine::Quaternion::Identity(), &level->GetTransform());
        Frames(1);
        return placed->GetComponent<T>();
    }

    // A flying stone from the game's pool at a world position, carrying `damage`.
    static ThrowObject& Shot(const engine::Vector3& position, float damage) {
        ThrowObject* shot = PlimsettGame::Managers::ItemPoolManager::Instance()->Pull(ThrowObjectType::Stone);
        EXPECT_NE(shot, nullptr);
        shot->GetTransform().SetPosition(position);
        shot->Initialize(30.0f, damage, nullptr);
        return *shot;
    }

    static engine::Collider& ColliderOf(const engine::Component& component) {
        return *component.GetGameObject().GetComponent<engine::Collider>();
    }

    // A soldier of the database's first level; a squad member unless `inTeam` is false.
    Soldier& MakeSoldier(const engine::Vector3& position, bool inTeam = true) {
        auto* database =
            engine::ResourceStore::Get().Find<Game::Scripts::Gorvane::SoldierDatabase>("SoldierDatabase");
        Soldier* soldier = database->GetSoldierInstance(0);
        soldier->GetTransform().SetPosition(position);
        if (inTeam) {
            soldier->JoinTheTeam();
        }
        Frames(1);
        return *soldier;
    }

    int HapticsPlayed(engine::HapticPattern pattern) const {
        const auto& records = doubles->haptics.Records();
        return static_cast<int>(std::count_if(records.begin(), records.end(), [pattern](const auto& record) {
            return record.pattern == pattern;
        }));
    }
    Level* level = nullptr;
};

} // namespace gatestest
