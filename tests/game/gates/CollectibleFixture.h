/*
 * Builds a small running game in code for the collectible and fill bar tests. SetUp only registers
 * types and content text, and StartGame then creates the managers, the pools and the HUD and steps
 * two frames so that the level and its squad exist. Between the two a test can still change
 * settings or add content. After that, MakeCollectible and Shoot supply targets and hits, and
 * Frame moves time on. The object pointers are set by StartGame and hold until TearDown resets the
 * runtime.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/events/GameEvent.h"
#include "framework/managers/PoolManager.h"
#include "game/GameStart.h"
#include "game/gates/Collectible.h"
#include "game/gates/CollectibleBlock.h"
#include "game/gates/CollectibleLayer.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/gates/GlassObstacle.h"
#include "game/levels/LevelManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/ThrowObject.h"
#include "game/ui/CollectibleFillArea.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace collecttest {

using Game::Scripts::Gorvane::SoldierDatabase;
using Game::Scripts::Gorvane::TeamManagement;
using Game::Scripts::Gorvane::Collectibles::Collectible;
using Game::Scripts::Gorvane::Collectibles::CollectibleBlock;
using Game::Scripts::Gorvane::Collectibles::CollectibleLayer;
using Game::Scripts::Gorvane::Gates::GlassObstacle;
using Game::Scripts::Gorvane::Soldiers::ThrowObject;
using Game::Scripts::Gorvane::Soldiers::ThrowObjectType;
using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::UI::CollectibleFillArea;
using PlimsettGame::EventBroadcastSystem::Events::GameEvent;
using PlimsettGame::Managers::CollectiblePoolManager;
using PlimsettGame::Managers::ItemPoolManager;
using PlimsettGame::Managers::PoolManager;

// Counts the raises of one channel.
class RaiseCounter final : public PlimsettGame::EventBroadcastSystem::Listeners::IGameEventListener<
                               PlimsettGame::EventBroadcastSystem::Types::Void> {
public:
    // Nothing sets this back, so a test compares it with the total of raises since the counter was
    // registered.
    int count = 0;
    void OnEventRaised(PlimsettGame::EventBroadcastSystem::Types::Void) override { ++count; }
};

// A level with a camera target and a squad of two slots, the three pools a collectible uses, and
// a HUD whose fill bar reads a soldier table needing 4, 6, 8, 10 and 12 block worth per level.
class CollectibleFixture : public ::testing::Test {
protected:
    // No game object is created here. The level, the squad and the bar come to life in StartGame,
    // after a test has had its chance to store a level or add a table.
    void SetUp() override {
        engine::Runtime::Reset();
        // Keeps Info lines off the console during these tests; TearDown puts the level back to
        // Info for the tests that follow.
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
        doubles.emplace(engine::Services::InstallTestDoubles());
        Game::RegisterAllTypes();
        // A fixed seed gives the same random sequence on each run, so ranges such as the blocks'
        // explosion force do not make results vary.
        engine::Random::InitState(7);
        engine::ResourceStore& store = engine::ResourceStore::Get();
        for (const char* channel : {"OnLevelLoad", "OnLevelStart", "OnUpgrade"}) {
            store.AddText(channel, R"({ "type": "GameEvent" })");
        }
        store.AddText("GameSettings", R"({ "type": "GameSettings", "fields": { "minRate": 0.5, "maxRate": 3,
            "minRange": 5, "maxRange": 30, "playerTransformClamp": [-3, 3] } })");
        for (int kind = 0; kind < 3; ++kind) {
            store.AddText("Block" + std::to_string(kind), BlockTemplate(kind));
            store.AddText("Soldier" + std::to_string(kind), SoldierTemplate(kind));
        }
        // The row index is the soldier level, and the bar needs the amount of the row it leads to:
        // at level 0 that is row 1 with 6, at level 2 row 3 with 10. Level 4 has no next row and
        // stays on the last, 12. Rows 2 to 4 share one template, so a soldier evolved past level 2
        // still carries level 2 itself.
        store.AddText("Table", R"({ "type": "SoldierDatabase", "fields": { "soldierItems": [
            { "template": "Soldier0", "neededCollectibleAmount": 4 }, { "template": "Soldier1", "neededCollectibleAmount": 6 },
            { "template": "Soldier2", "neededCollectibleAmount": 8 }, { "template": "Soldier2", "neededCollectibleAmount": 10 },
            { "template": "Soldier2", "neededCollectibleAmount": 12 } ] } })");
        store.AddText("HitEffect", R"({ "type": "Template", "root": { "name": "HitEffect" } })");
        store.AddText("Stone", R"({ "type": "Template", "root": { "name": "Stone",
            "components": [ { "type": "ThrowObject" }, { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } })");
        // The squad finds its slots by path from the template root, so renaming Squad or a slot
        // means changing soldierPoints too. The evolve time of 0.2 s is 12 frames, which the waits
        // in the tests must exceed.
        store.AddText("Run", R"({ "type": "Template", "root": { "name": "Run", "components": [
              { "type": "Level", "fields": { "levelEvents": { "onLevelLoad": "OnLevelLoad", "onLevelStart": "OnLevelStart" } } } ],
            "children": [
              { "name": "Follower", "position": [0, 0, 4], "components": [ { "type": "PlayerFollower" } ] },
              { "name": "Squad", "components": [ { "type": "TeamManagement", "fields": { "soldierDatabase": "Table",
                  "soldierController": "Squad", "soldierPoints": ["Squad/Slot 0", "Squad/Slot 1"] } },
                  { "type": "SoldierController" } ],
                "children": [
                  { "name": "Slot 0", "components": [ { "type": "SoldierSlot", "fields": { "evolveDuration": 0.2 } } ] },
                  { "name": "Slot 1", "position": [1, 0, 0],
                    "components": [ { "type": "SoldierSlot", "fields": { "evolveDuration": 0.2 } } ] } ] } ] } })",
                      "Levels");
        // Run is the one level there is, so a restart loads it again.
        store.AddText("LevelSettings", R"({ "type": "LevelSettings", "fields": { "totalLevelCount": 1,
            "allLevelTemplates": ["Run"], "editorSortedLevelTemplates": ["Run"] } })");
    }

    void TearDown() override {
        // Settings() and Saves() read through this optional, so neither may be called once it is
        // empty.
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }

    // The stores are set before this: the squad and the bar read them as they start.
    void StartGame() {
        engine::ResourceStore& store = engine::ResourceStore::Get();
        // Created inactive, so the components added below do not start until their pool lists are
        // filled and the object is switched on.
        engine::GameObject* managers = engine::GameObject::Create("Managers", nullptr, false);
        effects = managers->AddComponent<PoolManager>();
        // The effect pools are told apart by position, and the glass test reads slot 1, so the
        // list needs both entries even though they share a template.
        for (int slot = 0; slot < 2; ++slot) {
            PlimsettGame::Managers::PoolItem item;
            item.templateObject = store.FindTemplate("HitEffect");
            item.amount = 2;
            effects->poolItems.push_back(item);
        }
        projectiles = managers->AddComponent<ItemPoolManager>();
        PlimsettGame::Managers::ItemPool stones;
        stones.initialAmount = 2;
        stones.throwObjectTemplate = store.FindTemplate("Stone");
        projectiles->itemPools.push_back(stones);
        blocks = managers->AddComponent<CollectiblePoolManager>();
        // The position in this list has to match the blockIndex in the template, since blocks are
        // pulled and counted by that number. With 4 blocks to a pool, a layer of 3 leaves 1 idle,
        // and tests rely on that count.
        for (int kind = 0; kind < 3; ++kind) {
            PlimsettGame::Managers::CollectibleItemPool pool;
            pool.initialAmount = 4;
            pool.blockTemplate = store.FindTemplate("Block" + std::to_string(kind));
            blocks->itemPools.push_back(pool);
        }
        managers->AddComponent<LevelManager>();

        // Blocks find the bar as the game's blocks do: on the menu manager's game panel.
        engine::GameObject* hud = engine::GameObject::Create("Hud", nullptr, false);
        auto* panel = hud->AddComponent<Game::Scripts::UI::GamePanel>();
        auto* menus = hud->AddComponent<PlimsettGame::Managers::MenuManager>();
        menus->dontDestroy = false;
        menus->gamePanel = panel;
        engine::GameObject* bar = engine::GameObject::Create("FillArea", &hud->GetTransform());
        fill = bar->AddComponent<CollectibleFillArea>();
        panel->collectibleFillArea = fill;
        fill->soldierDatabase = store.Find<SoldierDatabase>("Table");
        fill->upgradeEvent = store.Find<GameEvent>("OnUpgrade");
        // The event is given the address of a fixture member, which outlives the game objects
        // because TearDown resets the runtime before the fixture is destroyed.
        fill->upgradeEvent->RegisterListener(&upgrades);
        fill->currentSoldierLevelText = Make<engine::ui::Label>("Current", *bar);
        fill->targetSoldierLevelText = Make<engine::ui::Label>("Target", *bar);
        fill->soldierFillImage = Make<engine::ui::Image>("Bar", *bar);
        fill->upgradeSoundIndex = -1; // the test scene has no clips

        // Switched on only now, with the pools filled and the bar wired to its table, event,
        // labels and image. Starting earlier would let components run on empty fields.
        managers->SetActive(true);
        hud->SetActive(true);
        // CurrentLevel is used without a null check right after this, so the frames have to come
        // first: they let the level manager load Run and the squad start.
        Frame();
        Frame();
        team = LevelManager::Instance()->CurrentLevel()->TeamManagement();
        ASSERT_NE(team, nullptr);
    }

    template <typename T>
    static T* Make(const std::string& name, engine::GameObject& parent) {
        return engine::GameObject::Create(name, &parent.GetTransform())->AddComponent<T>();
    }

    // The number goes into both the name and blockIndex, so kind 1 gives Block1 with index 1. The
    // body is kinematic and without gravity so that a placed block stays put until it is hit. Even
    // end to end, the two durations take 0.3 s, or 18 frames, which is why tests wait 30 frames
    // for a block to come home.
    static std::string BlockTemplate(int kind) {
        return R"({ "type": "Template", "root": { "name": "Block)" + std::to_string(kind) +
               R"(", "components": [ { "type": "BoxCollider" },
                 { "type": "Rigidbody", "fields": { "isKinematic": true, "useGravity": false } },
                 { "type": "CollectibleBlock", "fields": { "blockIndex": )" +
               std::to_string(kind) + R"(, "rb": ".", "explodeDeadDuration": 0.1,
                 "collectAnimateDuration": 0.2, "explosionForceRange": [50, 60] } } ] } })";
    }

    // Name and level carry the same number, so a test can tell from a soldier's level which
    // template stands in a slot. The path "." points at the object itself, so the ShootMechanism
    // must stay on the same object as the Soldier.
    static std::string SoldierTemplate(int level) {
        return R"({ "type": "Template", "root": { "name": "Soldier)" + std::to_string(level) +
               R"(", "components": [ { "type": "Soldier", "fields": { "level": )" + std::to_string(level) +
               R"(, "shootMechanism": "." } }, { "type": "ShootMechanism", "fields": { "rate": 1, "range": 10 } } ] } })";
    }

    // A layer of `count` blocks of `kind`, in a row along x, as a hidden child of `parent`.
    static CollectibleLayer* MakeLayer(engine::GameObject& parent, int kind, int count) {
        // Hidden at first, so that the fields are complete before the layer starts and so that it
        // pulls no blocks until the collectible shows it.
        engine::GameObject* object =
            engine::GameObject::Create("Layer " + std::to_string(kind), &parent.GetTransform(), false);
        auto* layer = object->AddComponent<CollectibleLayer>();
        // The blocks hang under the holder and the holder under the pivot, so turning the pivot
        // turns the whole row while the layer object keeps its own rotation.
        engine::GameObject* pivot = engine::GameObject::Create("Pivot", &object->GetTransform());
        engine::GameObject* holder = engine::GameObject::Create("Blocks", &pivot->GetTransform());
        layer->layerIndex = kind;
        layer->blocksHolder = &holder->GetTransform();
        layer->rotatePivot = &pivot->GetTransform();
        layer->rotateAnglePerHit = 30.0f;
        // Positions and rotations are matched by index, so both lists must grow together. A count
        // of 3 puts blocks at x 0, 0.5 and 1.
        for (int i = 0; i < count; ++i) {
            layer->blockPositions.push_back({static_cast<float>(i) * 0.5f, 0.5f, 0.0f});
            layer->blockRotations.push_back({0.0f, 0.0f, 0.0f});
        }
        return layer;
    }

    // A started collectible at `z` with layers of the given kinds and block counts.
    Collectible* MakeCollectible(const std::vector<std::pair<int, int>>& kindsAndCounts, float z = 10.0f) {
        // Inactive until its layers are in place, because the collectible shows its first layer
        // when it starts.
        engine::GameObject* root = engine::GameObject::Create("Collectible", nullptr, false);
        root->GetTransform().SetPosition({0.0f, 0.0f, z});
        root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* collectible = root->AddComponent<Collectible>();
        // The order given is the order in which layers are shot: the first pair is the outermost,
        // shown from the start.
        for (const auto& [kind, count] : kindsAndCounts) {
            collectible->layers.emplace_back(MakeLayer(*root, kind, count));
        }
        root->SetActive(true);
        Frame();
        Frame(); // the first layer, shown by the collectible's start, starts in turn
        return collectible;
    }

    // A projectile from the pool entering the collectible's trigger.
    ThrowObject* Shoot(Collectible& target) {
        // The stone comes out of the pool as in play, but the trigger is called directly, so the
        // effect of the hit can be checked without stepping physics.
        ThrowObject* stone = projectiles->Pull(ThrowObjectType::Stone);
        stone->GetTransform().SetPosition(target.GetTransform().Position() +
                                          engine::Vector3(0.3f, 1.0f, -1.0f));
        // The lookup by base type finds the BoxCollider of the Stone template. The result is
        // dereferenced at once, so that template has to keep a collider.
        target.OnTriggerEnter(*stone->GetGameObject().GetComponent<engine::Collider>());
        return stone;
    }

    // Steps time without feeding input. Waits in tests convert at 60 frames to the second, so 30
    // frames are 0.5 s.
    static void Frame() { engine::Runtime::Get().Step(1.0f / 60.0f); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    engine::SettingsStore& Settings() { return doubles->settings; }
    engine::SaveStore& Saves() { return doubles->saves; }

    // An optional, so that the doubles can be installed in SetUp and dropped in TearDown, apart
    // from the life of the fixture object.
    std::optional<engine::TestServiceDoubles> doubles;
    // These pointers do not own what they point at. They are null before StartGame and must not be
    // used after TearDown.
    PoolManager* effects = nullptr;
    ItemPoolManager* projectiles = nullptr;
    CollectiblePoolManager* blocks = nullptr;
    CollectibleFillArea* fill = nullptr;
    TeamManagement* team = nullptr;
    RaiseCounter upgrades;
};

} // namespace collecttest
