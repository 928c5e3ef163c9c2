/*
 * Checks how a collectible answers hits, glass, soldiers and the end of a level, and that its
 * blocks and the stones shot at it return to their pools. Most tests build one collectible, hit it
 * directly or through Shoot, and follow the block counts of its layers against the idle counts of
 * the pools, which hold 4 blocks a kind. A separate content test loads faulty definitions and
 * looks for the error each should raise.
 */
#include "tests/game/gates/CollectibleFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/squad/Soldier.h"

namespace collecttest {

// No test here depends on a stored soldier level, so the game can be started in SetUp before the
// body runs.
class CollectibleTest : public CollectibleFixture {
protected:
    void SetUp() override {
        CollectibleFixture::SetUp();
        StartGame();
    }
};

TEST_F(CollectibleTest, EachHitKnocksOneBlockOffLayerByLayerAndTheLastLayerPaysOnce) {
    Collectible* collectible = MakeCollectible({{0, 3}, {1, 2}});
    CollectibleLayer* a = collectible->layers[0].Get();
    CollectibleLayer* b = collectible->layers[1].Get();
    ASSERT_EQ(a->BlockCount(), 3);
    EXPECT_EQ(b->BlockCount(), 0); // hidden layers pull their blocks only when shown
    EXPECT_EQ(blocks->IdleCount(0), 1);

    // One row per hit. The third hit empties the first layer, hides it and brings up the second,
    // which pulls its 2 blocks. The fifth empties the second and pays, and that layer stays shown.
    // The sixth finds nothing left and repeats the row before.
    struct Step {
        int aBlocks, bBlocks;
        bool aShown, bShown, paid;
    };
    const Step expected[] = {
        {2, 0, true, false, false}, {1, 0, true, false, false}, {0, 2, false, true, false},
        {0, 1, false, true, false}, {0, 0, false, true, true},  {0, 0, false, true, true},
    };
    for (size_t hit = 0; hit < std::size(expected); ++hit) {
        collectible->Hit();
        // Gives a layer shown by this hit the frame in which it starts and pulls its blocks.
        Frame();
        const Step& step = expected[hit];
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        EXPECT_EQ(a->BlockCount(), step.aBlocks);
        EXPECT_EQ(b->BlockCount(), step.bBlocks);
        EXPECT_EQ(a->GetGameObject().ActiveSelf(), step.aShown);
        EXPECT_EQ(b->GetGameObject().ActiveSelf(), step.bShown);
        EXPECT_EQ(collectible->IsPaid(), step.paid);
    }
    EXPECT_EQ(b->HitCount(), 2); // the sixth hit changed nothing
    Frames(30);
    // Every block knocked off flew (here with no bar to reach) and came home.
    EXPECT_EQ(blocks->IdleCount(0), 4);
    EXPECT_EQ(blocks->IdleCount(1), 4);
}

TEST_F(CollectibleTest, AnArmedGlassTakesTheFirstShotsAndEveryShotGoesBackToItsPool) {
    Collectible* collectible = MakeCollectible({{0, 3}});
    // Inactive until the hit count is set, so the glass starts with 2 and not with its default.
    engine::GameObject* pane = engine::GameObject::Create("Glass", &collectible->GetTransform(), false);
    auto* glass = pane->AddComponent<GlassObstacle>();
    glass->shootExplodeCount = 2;
    pane->SetActive(true);
    collectible->glassObstacle = glass;
    Frame();
    // Read before the shot pulls a stone. Finding the same number afterwards shows that the stone
    // went back within the hit itself, with no frame in between.
    const int idleStones = projectiles->IdleCount(ThrowObjectType::Stone);

    ThrowObject* first = Shoot(*collectible);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(projectiles->IdleCount(ThrowObjectType::Stone), idleStones);
    EXPECT_TRUE(engine::Tweens::IsTweening(collectible->GetTransform())); // the pulse
    EXPECT_EQ(collectible->layers[0]->BlockCount(), 3);
    EXPECT_EQ(effects->OutCount(1), 1);

    // With a count of 2, the first shot left the layer at 3 blocks and this second one already
    // knocks a block off.
    Shoot(*collectible);
    EXPECT_EQ(collectible->layers[0]->BlockCount(), 2);
}

TEST_F(CollectibleTest, ABlockIsBlownAwayFromItsSideOfTheLayer) {
    Collectible* collectible = MakeCollectible({{0, 3}});
    CollectibleLayer* layer = collectible->layers[0].Get();
    // The last block, knocked off first, sits left of its holder (world x 0).
    engine::Transform* last = layer->blocksHolder->GetChild(2);
    // MakeLayer put this block at x 1. Moving it to the other side makes the direction of the
    // blast visible in the sign of its velocity.
    last->SetLocalPosition({-1.0f, 0.5f, 0.0f});
    auto* body = last->GetGameObject().GetComponent<engine::Rigidbody>();
    collectible->Hit();
    // A hit block leaves the layer and stops being kinematic, so that turning or hiding the layer
    // no longer affects it and forces can move it.
    EXPECT_EQ(last->Parent(), nullptr);
    EXPECT_FALSE(body->IsKinematic());
    // Long enough for the force to show up as velocity, and well short of the 0.1 s after which
    // the block stops tumbling.
    Frames(2);
    // The blast comes from world x 1.5, right of the block, so it flies left.
    EXPECT_LT(body->Velocity().x, 0.0f);
}

TEST_F(CollectibleTest, TheLevelEndSendsPlacedBlocksHomeWhileTumblingOnesFinishTheirWay) {
    Collectible* collectible = MakeCollectible({{2, 3}});
    CollectibleLayer* layer = collectible->layers[0].Get();
    collectible->Hit();
    EXPECT_EQ(blocks->IdleCount(2), 1);
    // Of 4 blocks, 1 was idle, 1 is in the air and 2 are still placed. The call sends the 2 home
    // at once, giving 3, and the one in the air follows in its own time.
    layer->OnLevelEndStart();
    EXPECT_EQ(layer->BlockCount(), 0);
    EXPECT_EQ(blocks->IdleCount(2), 3);
    Frames(30);
    EXPECT_EQ(blocks->IdleCount(2), 4); // the knocked-off one arrived as well
}

// A level left before its end sends the blocks still placed in it home, so the pools do not drain
// (and make new blocks) with every restart or fail.
TEST_F(CollectibleTest, ALevelLeftMidRunSendsItsPlacedBlocksHome) {
    LevelManager* levels = LevelManager::Instance();
    Collectible* collectible = MakeCollectible({{2, 3}});
    // MakeCollectible creates it at the scene root. It has to hang under the level to be taken
    // down with it by the restart.
    collectible->GetTransform().SetParent(&levels->CurrentLevel()->GetTransform(), true);
    collectible->Hit();
    ASSERT_EQ(blocks->IdleCount(2), 1);
    levels->RestartCurrentLevel();
    EXPECT_EQ(blocks->IdleCount(2), 3);
    Frames(30);
    EXPECT_EQ(blocks->IdleCount(2), 4); // the knocked-off one found its way as well
    // Still the 4 blocks made at the start: the pool did not have to create a replacement.
    EXPECT_EQ(blocks->itemPools[2].items.Made().size(), 4u);
}

TEST_F(CollectibleTest, ASquadSoldierPushesItOutOfTheWayAndARecruitDoesNot) {
    Collectible* collectible = MakeCollectible({{0, 3}});
    collectible->Hit(); // a block in the air does not keep it there
    // The recruit and the member are built alike except for JoinTheTeam, so that call alone
    // accounts for the different result.
    engine::GameObject* recruitObject = engine::GameObject::Create("Recruit");
    auto* recruitCollider = recruitObject->AddComponent<engine::BoxCollider>();
    recruitObject->AddComponent<Game::Scripts::Gorvane::Soldiers::Soldier>();
    collectible->OnTriggerEnter(*recruitCollider);
    EXPECT_FLOAT_EQ(collectible->GetTransform().Position().y, 0.0f);

    engine::GameObject* memberObject = engine::GameObject::Create("Member");
    auto* memberCollider = memberObject->AddComponent<engine::BoxCollider>();
    memberObject->AddComponent<Game::Scripts::Gorvane::Soldiers::Soldier>()->JoinTheTeam();
    collectible->OnTriggerEnter(*memberCollider);
    // It moves 5 down and keeps its x and z, so it is out of the squad's way without being
    // destroyed.
    EXPECT_EQ(collectible->GetTransform().Position(), engine::Vector3(0.0f, -5.0f, 10.0f));
}

TEST_F(CollectibleTest, PreviewsShowTheKindsStillToComeInside) {
    Collectible* collectible = MakeCollectible({{1, 1}, {2, 1}});
    // There are four previews but only kinds 1 and 2 have layers. Preview 3 is expected to show as
    // well, so what counts is an index above that of the current layer, not whether such a layer
    // exists.
    for (int i = 0; i < 4; ++i) {
        collectible->previewLayers.emplace_back(
            engine::GameObject::Create("Preview " + std::to_string(i), &collectible->GetTransform()));
    }
    collectible->SetPreviewLayers(); // layer index 1 is being shot
    const bool shown[] = {false, false, true, true};
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(collectible->previewLayers[i]->ActiveSelf(), shown[i]) << "preview " << i;
    }
}

TEST_F(CollectibleTest, AnIndexWithoutAPoolIsReportedAndGivesNothing) {
    engine::LogCapture log;
    // The fixture sets up pools 0 to 2, so 7 matches none. The caller gets null and has to check
    // for it.
    EXPECT_EQ(blocks->Pull(7), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target Item Pool not found!! - item type : 7"));
}

} // namespace collecttest

namespace collecttest {

// Authoring mistakes in collectibles and their soldier table, each named by object and field.
TEST(CollectibleContentTest, MistakesAreNamedByObjectAndField) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "type": "Template", "root": { "name": "Piece", "components": [ { "type": "Collectible" } ] } })",
         "Collectible.layers", "at least one layer"},
        {R"({ "type": "Template", "root": { "name": "Piece", "components": [ { "type": "CollectibleLayer",
             "fields": { "layerIndex": -1 } } ] } })",
         "CollectibleLayer.layerIndex", "never negative"},
        {R"({ "type": "SoldierDatabase", "fields": { "soldierItems": [ { "neededCollectibleAmount": 0 } ] } })",
         "soldierItems", "entry 0: neededCollectibleAmount must be at least 1, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case names its content Piece, so the store must be emptied first, and the types
        // have to be registered again after the reset.
        engine::Runtime::Reset();
        const engine::LogCapture quiet;
        Game::RegisterAllTypes();
        engine::ResourceStore& store = engine::ResourceStore::Get();
        store.AddText("Piece", c.json);
        const std::vector<engine::ContentError>& errors = store.LoadAll();
        bool found = false;
        for (const engine::ContentError& error : errors) {
            // The field must match exactly but the message only in part. The whole list is
            // searched, since one faulty definition may raise other errors too.
            found = found || (error.field == c.field && error.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front().ToString());
    }
    // Clears the last case's faulty content before another test runs.
    engine::Runtime::Reset();
}

} // namespace collecttest
