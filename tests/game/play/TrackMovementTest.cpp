/*
 * Checks movement along the track: the spline follower sets the pace, the mover trails it, and the
 * steering object shifts sideways under the mover. Starting, stopping, stunning and speed changes
 * all go through the mover, which drives the follower and blocks steering while the player has no
 * control. Other tests cover the camera target that copies the steering object's position and the
 * props that move sideways or along the track. Speeds are in units per second, and 60 frames make
 * one second.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "game/play/AdaptiveMovement.h"
#include "game/play/MoveParent.h"
#include "game/play/PlayerFollower.h"
#include "game/play/RelativeFollower.h"
#include "game/settings/GameSettings.h"

namespace leveltest {

using Game::Scripts::Play::AdaptiveMovement;
using Game::Scripts::Play::MoveParent;
using Game::Scripts::Play::PlayerFollower;
using Game::Scripts::Play::RelativeFollower;
using Game::Settings::GameSettings;

// A level with a straight 100-unit track: follower and mover share a parent, the steering
// object sits under the mover.
class TrackTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        AddContent({});
        // The settings are filled in before the manager and the components exist, so whatever
        // reads them at startup sees these numbers.
        settings = GameSettings::Current();
        settings->followerSpeed = 10.0f;
        settings->remoteSpeed = 20.0f;
        settings->fiverSpeed = 15.0f;
        settings->slowlySpeed = 5.0f;
        settings->relativeFollowDelay = 1.0f;
        settings->relativeSwipeSensibility = 0.1f;
        settings->relativeSwipeDeadZone = 0.5f;
        settings->playerTransformClamp = {-3.0f, 3.0f};
        manager = StartManager();
        engine::Transform& root = manager->CurrentLevel()->GetTransform();

        engine::GameObject* track = engine::GameObject::Create("Track", &root);
        spline = track->AddComponent<engine::Spline>();
        // Three points in a straight line and an open spline make the distance along the track
        // equal to z, so positions can be compared with plain numbers.
        spline->Set({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, engine::SplineType::CatmullRom, false);
        engine::GameObject* moving = engine::GameObject::Create("Moving", &root);
        engine::GameObject* followerObject = engine::GameObject::Create("Follower", &moving->GetTransform());
        follower = followerObject->AddComponent<engine::SplineFollower>();
        follower->SetSpline(spline);
        // The mover starts inactive because it needs its follower, steering and spline references
        // before it wakes up. SetActive below comes after they are assigned.
        engine::GameObject* moverObject = engine::GameObject::Create("Mover", &moving->GetTransform(), false);
        engine::GameObject* steeringObject =
            engine::GameObject::Create("Steering", &moverObject->GetTransform());
        steering = steeringObject->AddComponent<RelativeFollower>();
        mover = moverObject->AddComponent<MoveParent>();
        mover->followingController = follower;
        mover->relativeFollower = steering;
        mover->trackSpline = spline;
        mover->stunPower = 10.0f;
        mover->stunDuration = 0.5f;
        moverObject->SetActive(true);
        Frame();
    }

    // The level is put into play first, then the mover and the steering get their start calls by
    // hand. Tests that need a moving follower must call this, as SetUp leaves it paused.
    void StartRun() {
        manager->CurrentLevel()->OnFirstTouch();
        mover->OnLevelStart();
        steering->OnLevelStart();
    }

    GameSettings* settings = nullptr;
    LevelManager* manager = nullptr;
    engine::Spline* spline = nullptr;
    engine::SplineFollower* follower = nullptr;
    MoveParent* mover = nullptr;
    RelativeFollower* steering = nullptr;
};

TEST_F(TrackTest, TheFollowerWaitsPausedAtTheNormalSpeedUntilTheStart) {
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_FLOAT_EQ(follower->Speed(), 10.0f);
    Frame();
    EXPECT_FLOAT_EQ(follower->Position(), 0.0f);
    StartRun();
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    // One second at speed 10 gives 10 units. The tolerance is a little under two frames of travel,
    // since a frame covers about 0.17 units.
    EXPECT_NEAR(follower->Position(), 10.0f, 0.3f);
}

TEST_F(TrackTest, FollowFactorZeroNeverMovesAndOneSitsOnTheFollower) {
    StartRun();
    // A negative factor acts like zero: the mover stays at z 0 while the follower runs ahead.
    for (const float factor : {-1.0f, 0.0f}) {
        settings->relativeFollowDelay = factor;
        Frame();
        EXPECT_FLOAT_EQ(mover->GetTransform().LocalPosition().z, 0.0f);
    }
    // A factor above one is limited to one, so the mover lands on the follower and never
    // overshoots it. Exact equality also requires the mover to update after the follower within
    // the frame. Local positions are comparable because both sit under the same parent.
    settings->relativeFollowDelay = 3.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_EQ(mover->GetTransform().LocalPosition(), follower->GetTransform().LocalPosition());
    }
    // A finished level stands still.
    manager->SuccessCurrentLevel();
    const float z = mover->GetTransform().LocalPosition().z;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(mover->GetTransform().LocalPosition().z, z);
}

// A drag counts when its size is greater than 0.5, and is then multiplied by 0.1, added to x and
// clamped to the range from -3 to 3. From 2.5 a drag of 10 gives 3.5, held at 3. The clamp is part
// of an accepted drag, so a start at 5 stays there until a drag beyond the dead zone pulls it in
// to 3.
TEST_F(TrackTest, TheDeadZoneIsStrictAndTheClampHolds) {
    struct Case {
        float startX;
        float drag;
        float expectedX;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f},                         // exactly the dead zone: nothing
        {0.0f, -0.5f, 0.0f},   {0.0f, 0.6f, 0.06f}, // just beyond: drag x sensibility
        {0.0f, -10.0f, -1.0f}, {2.5f, 10.0f, 3.0f}, // clamped
        {5.0f, 0.2f, 5.0f},                         // inside the dead zone even outside the clamp: stays
        {5.0f, 0.6f, 3.0f},
    };
    for (const Case& c : cases) {
        steering->GetTransform().SetLocalPosition({c.startX, 0, 0});
        steering->TranslatePosition({c.drag, 0});
        EXPECT_NEAR(steering->GetTransform().LocalPosition().x, c.expectedX, 1e-5f)
            << c.startX << " " << c.drag;
    }
    steering->IgnoreTranslate();
    steering->TranslatePosition({10, 0});
    EXPECT_NEAR(steering->GetTransform().LocalPosition().x, 3.0f, 1e-5f);
}

// Steering is blocked inside the StopMovement call, while the follower's speed and pause change on
// the next frame. Code that reads the follower straight after a stop still sees it running.
TEST_F(TrackTest, StopAppliesOnTheNextTweenUpdateAndAStartInTheSameFrameCancelsIt) {
    StartRun();
    Frame();
    mover->StopMovement();
    EXPECT_TRUE(steering->ignoreTranslate);
    EXPECT_FLOAT_EQ(follower->Speed(), 10.0f); // not inside the call
    EXPECT_TRUE(follower->IsPlaying());
    Frame();
    EXPECT_FLOAT_EQ(follower->Speed(), 0.0f);
    EXPECT_FALSE(follower->IsPlaying());

    // Starting, unlike stopping, takes effect within the call: the follower plays at its former
    // speed at once.
    mover->StartSplineMovement();
    EXPECT_TRUE(follower->IsPlaying());
    EXPECT_FLOAT_EQ(follower->Speed(), 10.0f);
    mover->StopMovement();
    mover->StartSplineMovement();
    // Two frames give the pending stop a chance to run. If the start had not cancelled it, the
    // follower would be paused here.
    Frame();
    Frame();
    EXPECT_TRUE(follower->IsPlaying());
    EXPECT_FLOAT_EQ(follower->Speed(), 10.0f);
    EXPECT_FALSE(steering->ignoreTranslate);
}

// A stun pushes the follower back 10 units over half a second, which is 30 frames, and then
// restarts it. A new stun replaces the one in progress and pushes back from wherever the follower
// is at that moment.
TEST_F(TrackTest, AStunDuringAStunRestartsOnlyAfterTheSecondAndKeepsANewSpeed) {
    StartRun();
    for (int i = 0; i < 120; ++i) {
        Frame(); // 20 units along
    }
    const float before = follower->Position();
    mover->Stun();
    EXPECT_TRUE(steering->ignoreTranslate);
    // Stops halfway through the first push-back, so the second stun begins with the first still
    // unfinished.
    for (int i = 0; i < 15; ++i) {
        Frame();
    }
    const float midway = follower->Position();
    EXPECT_LT(midway, before);
    mover->Stun();       // the first stun's completion never runs
    mover->FiverSpeed(); // a treadmill during the stun
    // The first stun would have ended 15 frames into this loop. Steering must remain blocked for
    // all 20, which shows that its completion was dropped.
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_TRUE(steering->ignoreTranslate);
    }
    // These frames bring the total to 40: 30 of push-back and 10 at speed 15, or 2.5 units
    // forward. The follower ends about 7.5 units behind midway, at the speed requested during the
    // stun.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    // The second push-back ends after 30 frames; then 10 frames at the treadmill speed.
    EXPECT_NEAR(follower->Position(), midway - 10.0f + 15.0f * 10.0f / 60.0f, 0.6f);
    EXPECT_FALSE(steering->ignoreTranslate);
    EXPECT_FLOAT_EQ(follower->Speed(), 15.0f);
    EXPECT_TRUE(follower->IsPlaying());
}

// The remote switch chooses between followerSpeed, 10, and remoteSpeed, 20. It is read at each
// call, so a value that arrives after startup still counts.
TEST_F(TrackTest, NormalSpeedRereadsTheRemoteSwitch) {
    mover->TurnTheNormalSpeed();
    EXPECT_FLOAT_EQ(mover->LastTargetSpeed(), 10.0f);
    Remote().SetBool("remote_is_active", true);
    // Moving to another speed in between shows that the normal speed is worked out afresh and not
    // restored from the earlier 10.
    mover->SlowlySpeed();
    EXPECT_FLOAT_EQ(follower->Speed(), 5.0f);
    mover->TurnTheNormalSpeed();
    EXPECT_FLOAT_EQ(follower->Speed(), 20.0f);
}

// The target's x is mapped from inGameClamp to clamp: 3 is the upper end of -3 to 3 and becomes 1,
// the upper end of -1 to 1. The z value is copied unchanged.
TEST_F(TrackTest, PlayerFollowerRemapsTheTargetX) {
    engine::GameObject* cameraTarget = engine::GameObject::Create("CameraTarget");
    auto* target = cameraTarget->AddComponent<PlayerFollower>();
    target->target = &steering->GetTransform();
    target->inGameClamp = {-3, 3};
    target->clamp = {-1, 1};
    steering->GetTransform().SetPosition({3, 0, 7});
    Frame();
    EXPECT_NEAR(cameraTarget->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(cameraTarget->GetTransform().Position().z, 7.0f, 1e-5f);
    // Mapping from a range of zero width would divide by zero, so x is taken as it is and is not
    // limited to clamp either.
    target->inGameClamp = {2, 2}; // empty range: x passes through
    Frame();
    EXPECT_NEAR(cameraTarget->GetTransform().Position().x, 3.0f, 1e-5f);
}

class AdaptiveMovementTest : public TrackTest {
protected:
    // Builds a prop at z 30 that moves itself. It is inactive until its settings are complete,
    // because movement begins from them once it is active. A sideways leg takes half a second, and
    // the run along z covers 5 units at speed 10, also half a second.
    AdaptiveMovement* Make(AdaptiveMovement::Movement movement, AdaptiveMovement::Direction direction) {
        engine::GameObject* prop =
            engine::GameObject::Create("Prop", &manager->CurrentLevel()->GetTransform(), false);
        prop->GetTransform().SetPosition({0, 0, 30});
        auto* adaptive = prop->AddComponent<AdaptiveMovement>();
        adaptive->targetTransform = &prop->GetTransform();
        adaptive->movement = movement;
        adaptive->direction = direction;
        adaptive->movementRange = {-2, 2};
        adaptive->movementXDuration = 0.5f;
        adaptive->movementZSpeed = 10.0f;
        adaptive->directionZMovementDistance = 5.0f;
        adaptive->directionZStartDistance = 10.0f;
        prop->SetActive(true);
        return adaptive;
    }
    // The props measure their distance to the squad from this object. Its follower gets no target,
    // so it stays where it is placed.
    void AddCameraTarget(const engine::Vector3& at) {
        engine::GameObject* cameraTarget =
            engine::GameObject::Create("CameraTarget", &manager->CurrentLevel()->GetTransform());
        cameraTarget->AddComponent<PlayerFollower>();
        cameraTarget->GetTransform().SetPosition(at);
    }
};

TEST_F(AdaptiveMovementTest, StaticSidewaysNeverMovesAndBothWaitsForTheSquad) {
    AddCameraTarget({0, 0, 0});
    AdaptiveMovement* still = Make(AdaptiveMovement::Movement::Static, AdaptiveMovement::Direction::X);
    AdaptiveMovement* both = Make(AdaptiveMovement::Movement::Movable, AdaptiveMovement::Direction::Both);
    for (int i = 0; i < 90; ++i) {
        Frame();
    }
    EXPECT_EQ(still->GetTransform().Position(), engine::Vector3(0, 0, 30));
    EXPECT_EQ(both->GetTransform().Position(), engine::Vector3(0, 0, 30)); // squad 30 away: waits
    // Now 9 units away, the prop is inside its start distance of 10. It runs 5 units along z to
    // 14, which takes 30 of the next 60 frames, and sways sideways as well.
    both->GetTransform().SetPosition({0, 0, 9});                           // within 10 of the squad
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NEAR(both->GetTransform().Position().z, 14.0f, 1e-3f);
    EXPECT_NE(both->GetTransform().Position().x, 0.0f);
    // The prop is marked Static once it has made its run, so the approach is not triggered again.
    EXPECT_EQ(both->movement, AdaptiveMovement::Movement::Static);
}

// Each leg lasts 30 frames whatever its length: the first covers 2 units from the middle to -2,
// the second 4 units across to 2.
TEST_F(AdaptiveMovementTest, ASidewaysMoverSwingsBetweenItsEnds) {
    AdaptiveMovement* swing = Make(AdaptiveMovement::Movement::Movable, AdaptiveMovement::Direction::X);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(swing->GetTransform().Position().x, -2.0f, 1e-3f); // x >= 0 starts toward the first end
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(swing->GetTransform().Position().x, 2.0f, 1e-3f);
    engine::Object::DestroyImmediate(&swing->GetGameObject()); // its tweens die with it
    // This frame would touch the destroyed transform if a tween had outlived the prop.
    Frame();
}

} // namespace leveltest
