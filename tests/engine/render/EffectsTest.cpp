/*
 * Steps particle bursts and trails through frames of a sixtieth of a second and checks how many
 * particles or points remain. Settings go in when a burst is added, Play() or playOnStart sets it
 * off, and counts are read between frames. The trail test also passes its scene to a FrameBuilder,
 * to tie the points held to the vertices drawn.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Trail.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleBurst;
using engine::ParticleSettings;
using engine::Trail;

class EffectsTest : public rendertest::RenderFixture {
protected:
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
};

TEST_F(EffectsTest, ABurstFliesItsLifetimeAndEnds) {
    ParticleSettings settings;
    settings.burstCount = 10;
    settings.lifetimeMin = 0.3f;
    settings.lifetimeMax = 0.5f;
    auto* burst = engine::GameObject::Create("Hit")->AddComponent<ParticleBurst>(settings);
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    EXPECT_EQ(burst->ParticleCount(), 10);
    EXPECT_TRUE(burst->IsPlaying());
    // Still below the shortest lifetime of 0.3 s, so not one particle may be missing yet.
    Frames(12); // 0.2 s
    EXPECT_EQ(burst->ParticleCount(), 10);
    Frames(60); // past the duration and every lifetime
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->IsAlive());
}

TEST_F(EffectsTest, EmissionStopsAtThePoolSizeAndLoopsWhenAsked) {
    ParticleSettings settings;
    settings.burstCount = 50;
    settings.maxParticles = 20;
    settings.looping = true;
    settings.duration = 0.25f;
    settings.lifetimeMin = settings.lifetimeMax = 0.2f;
    auto* fountain = engine::GameObject::Create("Fountain")->AddComponent<ParticleBurst>(settings);
    fountain->Play();
    EXPECT_EQ(fountain->ParticleCount(), 20);
    // After one second the first burst, which lived 0.2 s, is long gone, so whatever still flies
    // comes from a later one.
    Frames(60);
    EXPECT_TRUE(fountain->IsPlaying());
    EXPECT_GT(fountain->ParticleCount(), 0) << "a loop bursts again every 0.25 s";
    // Passing true also removes the particles in flight: the count is zero at once, with no frame
    // in between.
    fountain->Stop(true);
    EXPECT_EQ(fountain->ParticleCount(), 0);
    EXPECT_FALSE(fountain->IsAlive());
}

TEST_F(EffectsTest, PlayOnStartAndPausedTimeAndTheGamesRandomSequence) {
    engine::Random::InitState(42);
    // The reference is the second value after seeding with 42. The test then seeds again and draws
    // one, so its next draw matches only if the burst took nothing from this generator.
    const float expected = [] {
        engine::Random::InitState(42);
        engine::Random::Value();
        return engine::Random::Value();
    }();
    engine::Random::InitState(42);
    engine::Random::Value();
    ParticleSettings settings;
    settings.playOnStart = true;
    auto* burst = engine::GameObject::Create("Sparks")->AddComponent<ParticleBurst>(settings);
    // Paused before the first frame, so the burst has to start while scaled time stands still.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(burst->ParticleCount(), settings.burstCount) << "started, and frozen while the game is paused";
    engine::Time::SetTimeScale(1.0f);
    // Effects have their own generator: the game's next random value is unchanged.
    EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(EffectsTest, ATrailFollowsItsObjectAndForgetsOldPoints) {
    engine::GameObject* shot = engine::GameObject::Create("Shot");
    auto* trail = shot->AddComponent<Trail>();
    trail->SetLifetime(0.1f);
    trail->SetMinVertexDistance(0.05f);
    // Steps of 0.5 exceed the minimum distance of 0.05, so each frame leaves a point; five frames
    // last 0.083 s, within the 0.1 s lifetime, so none expires.
    for (int i = 0; i < 5; ++i) {
        shot->GetTransform().SetPosition({0.0f, 0.0f, static_cast<float>(i) * 0.5f});
        Frame();
    }
    EXPECT_EQ(trail->PointCount(), 5);
    engine::FrameBuilder builder;
    engine::FramePacket packet;
    builder.Build(camera, 540, 960, packet);
    ASSERT_EQ(packet.worldBatches.size(), 1u);
    EXPECT_EQ(packet.worldBatches[0].vertexCount, 5u * 6u) << "five points and the head: five segments";

    Frame(); // standing still: no new point
    EXPECT_EQ(trail->PointCount(), 5);
    Frames(8); // 0.15 s later every point has expired
    EXPECT_LE(trail->PointCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    trail->SetMaxPoints(3);
    // Six frames also stay within the lifetime of 0.1 s, so it is the limit of three, not age,
    // that removes points here.
    for (int i = 0; i < 6; ++i) {
        shot->GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Frame();
    }
    EXPECT_EQ(trail->PointCount(), 3) << "the oldest points make room";
}

} // namespace
