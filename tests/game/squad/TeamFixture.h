/*
 * Builds a complete playable level in memory on top of the squad fixture, so that tests can drive
 * the real level manager, team and slots together. Setup only writes texts and settings; nothing
 * is instantiated until a test calls Load, which leaves room to fill the save and settings doubles
 * first. Load also sets the team pointer that the slot, steering and recruit helpers go through,
 * so it must come before them.
 */
#pragma once

#include "tests/game/squad/SquadFixture.h"

#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/SoldierSlot.h"
#include "game/squad/TeamManagement.h"

#include <string>

namespace squadtest {

using Game::Scripts::Gorvane::SoldierSlot;
using Game::Scripts::Gorvane::TeamManagement;
using Game::Scripts::Gorvane::Soldiers::Soldier;
using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

// A level whose squad has four slots in a row (x -1.5, -0.5, 0.5, 1.5; squeezed to a quarter)
// and a soldier table of three levels; the test stores are set before the level is loaded.
class TeamFixture : public SquadFixture {
protected:
    void SetUp() override {
        SquadFixture::SetUp();
        // The base fixture registers just a part of the types; the level, team and soldier assets
        // below need the rest.
        Game::RegisterAllTypes();
        engine::ResourceStore& store = engine::ResourceStore::Get();
        // The Level component refers to these four channels by name, so they must be in the store
        // before it is loaded.
        for (const char* channel : {"OnLevelLoad", "OnLevelStart", "OnLevelSuccess", "OnLevelFail"}) {
            store.AddText(channel, R"({ "type": "GameEvent" })");
        }
        // Level equals table row, and damage is level plus 2, so the rows deal 2, 3 and 4. Rate 1
        // and range 10 are the same for all, which keeps the sums in the tests simple.
        for (int level = 0; level < 3; ++level) {
            const std::string name = "Soldier" + std::to_string(level);
            store.AddText(name, R"({ "type": "Template", "root": { "name": ")" + name + R"(", "components": [
                { "type": "Soldier", "fields": { "level": )" +
                                    std::to_string(level) + R"(, "shootMechanism": "." } },
                { "type": "ShootMechanism", "fields": { "rate": 1, "range": 10, "damage": )" +
                                    std::to_string(level + 2) + R"( } } ] } })");
        }
        store.AddText("Table", R"({ "type": "SoldierDatabase", "fields": { "soldierItems": [
            { "name": "A", "template": "Soldier0" }, { "name": "B", "template": "Soldier1" },
            { "name": "C", "template": "Soldier2" } ] } })");
        std::string slots;
        std::string paths;
        for (int i = 0; i < 4; ++i) {
            const float x = -1.5f + static_cast<float>(i);
            // The movement range runs from the slot's own x to a quarter of it: slot 0 gets -1.5
            // to -0.375 and slot 3 gets 1.5 to 0.375.
            slots += std::string(i > 0 ? ", " : "") + R"({ "name": "Slot )" + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(x) +
                     R"(, 0, 0], "components": [ { "type": "SoldierSlot",
                     "fields": { "evolveDuration": 0.4, "movementRange": [)" +
                     std::to_string(x) + ", " + std::to_string(x * 0.25f) + "] } } ] }";
            // These paths start below the template's root and must follow the nesting in the Team
            // text; renaming or moving a node there means changing them too.
            paths +=
                std::string(i > 0 ? ", " : "") + "\"Mover/Steering/Squad/Slot " + std::to_string(i) + "\"";
        }
        // Squad hangs under Steering, which hangs under Mover. Tests can therefore shift the squad
        // sideways through Steering without touching the forward movement.
        store.AddText("Team",
                      R"({ "type": "Template", "root": { "name": "Team", "components": [
            { "type": "Level", "fields": { "levelEvents": { "onLevelLoad": "OnLevelLoad",
              "onLevelStart": "OnLevelStart", "onLevelSuccess": "OnLevelSuccess", "onLevelFail": "OnLevelFail" } } } ],
            "children": [ { "name": "Mover", "components": [ { "type": "MoveParent" } ], "children": [
              { "name": "Steering", "children": [ { "name": "Squad", "components": [
                { "type": "TeamManagement", "fields": { "soldierDatabase": "Table", "initialSoldierLevel": 1,
                  "soldierPoints": [)" +
                          paths + R"(] } } ],
                "children": [)" +
                          slots + "] } ] } ] } ] } }",
                      "Levels");
        store.AddText("LevelSettings", R"({ "type": "LevelSettings", "fields": { "totalLevelCount": 1,
            "allLevelTemplates": ["Team"], "editorSortedLevelTemplates": ["Team"] } })");
        // Three different values, so a speed read back tells by itself whether the normal, fast or
        // slow one was chosen.
        settings->followerSpeed = 9.0f;
        settings->fiverSpeed = 14.0f;
        settings->slowlySpeed = 5.0f;
    }

    // Loads the level; its squad builds from the stores as it comes to life.
    TeamManagement& Load() {
        // The holder is activated only after the manager has been added, and the frames that
        // follow bring up the level whose team is read below.
        engine::GameObject* holder = engine::GameObject::Create("LevelManager", nullptr, false);
        holder->AddComponent<LevelManager>();
        holder->SetActive(true);
        Frame();
        Frame();
        team = Level_()->TeamManagement();
        EXPECT_NE(team, nullptr);
        return *team;
    }

    static Level* Level_() { return LevelManager::Instance()->CurrentLevel(); }
    SoldierSlot& Slot(int index) const { return *team->soldierPoints[static_cast<size_t>(index)].Get(); }
    // The team component sits on Squad, so its parent is the Steering node.
    engine::Transform& Steering() const { return *team->GetTransform().Parent(); }

    Soldier& MakeRecruit(int level = 0) {
        Soldier* recruit = team->soldierDatabase->GetSoldierInstance(level);
        // Well away from the slots, so a recruit that joins has some distance to run. It belongs
        // to no slot until a test hands it to AddSoldier.
        recruit->GetTransform().SetPosition({5.0f, 0.0f, 3.0f});
        return *recruit;
    }

    engine::SettingsStore& Settings() const { return doubles->settings; }
    engine::SaveStore& Saves() const { return doubles->saves; }

    TeamManagement* team = nullptr;
};

} // namespace squadtest
