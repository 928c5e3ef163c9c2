/*
 * Checks two barriers that are worn down by hits: one of planks that sheds its pieces over several
 * hits, and one of glass with a single pane. The objects are built by hand in a bare engine
 * runtime, without the shipped game or its prefabs. Hits are direct HitObstacle calls, which
 * return true while the barrier still stands and false once the way is open. Effects that take
 * time, such as the label's pulse or a plank's tumble, need frames stepped by hand before they can
 * be read.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/GlassObstacle.h"

#include <gtest/gtest.h>

#include <vector>

namespace gatestest {

using Game::Scripts::Gorvane::Gates::GateObstacle;
using Game::Scripts::Gorvane::Gates::GlassObstacle;

class ObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // A fixed seed makes a test draw the same random numbers whether it runs alone or after
        // others.
        engine::Random::InitState(7);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }

    // A plank barrier: pieces under a visible root, a counter label beside it.
    GateObstacle* Planks(int pieces, int count, bool active = true) {
        engine::GameObject* owner = engine::GameObject::Create("Obstacle");
        engine::GameObject* root = engine::GameObject::Create("Planks", &owner->GetTransform());
        auto* obstacle = owner->AddComponent<GateObstacle>();
        for (int i = 0; i < pieces; ++i) {
            engine::GameObject* plank = engine::GameObject::Create("Plank", &root->GetTransform());
            // The first plank sits at local zero and each next one 0.3 higher, so a test can take
            // zero as the resting place of the front piece.
            plank->GetTransform().SetLocalPosition({0.0f, 0.3f * static_cast<float>(i), 0.0f});
            plank->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 0.25f, 0.2f});
            auto* body = plank->AddComponent<engine::Rigidbody>();
            // A kinematic body stands for a plank still in place, which is what BlownOff relies
            // on.
            body->SetIsKinematic(true);
            obstacle->obstaclePieces.emplace_back(body);
        }
        engine::GameObject* label = engine::GameObject::Create("Counter", &owner->GetTransform());
        obstacle->obstacleHitText = label->AddComponent<engine::TextMesh>();
        // Initialize works from the count and the active flag, so both have to be set before it
        // runs.
        obstacle->shootExplodeCount = count;
        obstacle->obstacleActivate = active;
        obstacle->woodExplodeAngularForceSpeed = 30.0f;
        obstacle->Initialize();
        return obstacle;
    }

    static int BlownOff(const GateObstacle& obstacle) {
        int count = 0;
        for (const auto& piece : obstacle.obstaclePieces) {
            // A piece turns kinematic again when it comes to rest after a second, so this is a
            // running total only while the hits are more recent than that.
            count += piece->IsKinematic() ? 0 : 1;
        }
        return count;
    }

    static const std::string& Counter(const GateObstacle& obstacle) {
        return obstacle.obstacleHitText->Text();
    }
};

struct PlankCase {
    int pieces;
    int count;
    std::vector<int> blownAfterHit; // pieces blown off after each hit, the last one breaks it
};

TEST_F(ObstacleTest, EachHitBlowsOffItsShareAndTheLastHitOpensTheWay) {
    // The running total is hits times pieces divided by the count, rounded down: for 10 pieces and
    // 4 hits, 2.5, 5, 7.5 and 10 become 2, 5, 7 and 10. With 3 pieces and 5 hits the first hit
    // reaches 0.6 and frees nothing.
    const PlankCase cases[] = {
        {10, 4, {2, 5, 7, 10}},
        {3, 5, {0, 1, 1, 2, 3}},
        // 13 / 11 * 11 in single precision is 12.99..: the 11th hit must still break it.
        {13, 11, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13}},
    };
    for (const PlankCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces, " << c.count << " hits");
        GateObstacle* obstacle = Planks(c.pieces, c.count);
        EXPECT_EQ(Counter(*obstacle), "-" + std::to_string(c.count));
        EXPECT_FALSE(obstacle->completed);
        // No frame passes between the hits, so the pieces freed earlier are still loose when they
        // are counted.
        for (size_t hit = 0; hit < c.blownAfterHit.size(); ++hit) {
            const bool last = hit + 1 == c.blownAfterHit.size();
            EXPECT_EQ(obstacle->HitObstacle(), !last) << "hit " << hit + 1;
            EXPECT_EQ(BlownOff(*obstacle), c.blownAfterHit[hit]) << "hit " << hit + 1;
            EXPECT_EQ(obstacle->completed, last);
        }
        EXPECT_EQ(Counter(*obstacle), "0");
        EXPECT_FALSE(obstacle->obstacleHitText->GetGameObject().ActiveSelf());
        // Broken: later hits pass through and change nothing.
        EXPECT_FALSE(obstacle->HitObstacle());
        EXPECT_EQ(obstacle->ObstacleHit(), 0);
        EXPECT_TRUE(obstacle->completed);
    }
}

TEST_F(ObstacleTest, CounterClimbsTowardZeroWithAPulse) {
    GateObstacle* obstacle = Planks(10, 4);
    EXPECT_TRUE(obstacle->HitObstacle());
    EXPECT_EQ(Counter(*obstacle), "-3");
    // Three frames, 0.05 seconds, land inside the pulse. Thirty more make 0.55 seconds, when the
    // label must be back at its own size.
    Frames(3);
    EXPECT_GT(obstacle->obstacleHitText->GetTransform().LocalScale().x, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(obstacle->obstacleHitText->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ObstacleTest, AnObstacleAuthoredInactiveIsOpenAndHidden) {
    // With the flag off, Initialize alone opens the barrier. It is the planks' common root that
    // gets hidden, and a hit then returns the same false as on a broken barrier.
    GateObstacle* obstacle = Planks(4, 3, false);
    EXPECT_TRUE(obstacle->completed);
    EXPECT_FALSE(obstacle->obstaclePieces.front()->GetTransform().Parent()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(obstacle->obstacleHitText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(obstacle->HitObstacle());
    EXPECT_EQ(BlownOff(*obstacle), 0);
}

TEST_F(ObstacleTest, ABlownOffPieceTumblesThenRestsHiddenAtItsPlaceAfterOneSecond) {
    // Two pieces over two hits make one piece per hit, and the front one goes first.
    GateObstacle* obstacle = Planks(2, 2);
    engine::Rigidbody* piece = obstacle->obstaclePieces.front().Get();
    obstacle->HitObstacle();
    Frames(30);
    EXPECT_FALSE(piece->IsKinematic());
    EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
    EXPECT_NE(piece->GetTransform().LocalPosition(), engine::Vector3::Zero());
    // This makes 65 frames since the hit, about 1.08 seconds and just past the one-second limit.
    Frames(35);
    EXPECT_TRUE(piece->IsKinematic());
    EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
    EXPECT_EQ(piece->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(piece->GetTransform().LocalRotation(), engine::Quaternion::Identity());
    // The other piece has not been hit yet.
    EXPECT_TRUE(obstacle->obstaclePieces.back()->GetGameObject().ActiveSelf());
}

TEST_F(ObstacleTest, GlassBreaksAtZeroAndKeepsCountingAfterwards) {
    // The owner starts inactive so that the model, label and count are in place before it is
    // switched on. Unlike Planks, no Initialize call is needed: activation and one frame are
    // enough for the label to show -2.
    engine::GameObject* owner = engine::GameObject::Create("Glass", nullptr, false);
    engine::GameObject* pane = engine::GameObject::Create("Pane", &owner->GetTransform());
    engine::GameObject* label = engine::GameObject::Create("Counter", &owner->GetTransform());
    auto* glass = owner->AddComponent<GlassObstacle>();
    glass->model = pane;
    glass->obstacleHitText = label->AddComponent<engine::TextMesh>();
    glass->shootExplodeCount = 2;
    owner->SetActive(true);
    Frames(1);
    EXPECT_EQ(glass->obstacleHitText->Text(), "-2");
    EXPECT_TRUE(glass->HitObstacle());
    EXPECT_EQ(glass->obstacleHitText->Text(), "-1");
    EXPECT_TRUE(pane->ActiveSelf());
    EXPECT_FALSE(glass->HitObstacle());
    EXPECT_EQ(glass->obstacleHitText->Text(), "0");
    EXPECT_FALSE(pane->ActiveSelf());
    EXPECT_TRUE(glass->completed);
    // A third hit still returns false but moves the counter from 0 to 1, shown without a plus
    // sign. The plank barrier instead stops at 0 and hides its label.
    EXPECT_FALSE(glass->HitObstacle());
    EXPECT_EQ(glass->obstacleHitText->Text(), "1");
    EXPECT_TRUE(label->ActiveSelf());
}

} // namespace gatestest
