/*
 * Checks that a gate touched by two soldiers in the same step goes off once: the gate is destroyed
 * while its particle effect plays on under the level.
 */
#include "tests/game/squad/TeamFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleBurst.h"
#include "game/play/NewGate.h"

namespace squadtest {
namespace {

using Game::Scripts::Play::NewGate;

class NewGateTest : public TeamFixture {};

TEST_F(NewGateTest, SeveralSoldiersAtOnceSetItOffOnceAndItsEffectStaysWithTheLevel) {
    Load();
    // Created inactive so that the collider, the gate and its effect are all in place before any
    // of them starts.
    engine::GameObject* gate = engine::GameObject::Create("NewGate", nullptr, false);
    gate->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    gate->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* newGate = gate->AddComponent<NewGate>();
    // As a child of the gate it would be destroyed along with it, unless the gate hands it to the
    // level first.
    engine::GameObject* effect = engine::GameObject::Create("Burst", &gate->GetTransform());
    auto* burst = effect->AddComponent<engine::ParticleBurst>();
    newGate->particle = burst;
    gate->SetActive(true);
    Frame();
    for (float x : {-0.2f, 0.2f}) {
        Soldier& soldier = MakeRecruit();
        soldier.GetTransform().SetPosition({x, 0.0f, 10.0f});
        soldier.GetGameObject().AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    }
    const engine::ObjectId gateId = gate->Id();
    burst->Settings().burstCount = 10;
    Frame(); // both soldiers enter in this step
    EXPECT_EQ(engine::Object::Find(gateId), nullptr);
    ASSERT_NE(engine::Object::Find(burst->Id()), nullptr);
    EXPECT_TRUE(burst->IsPlaying());
    // Each burst emits 10 particles, so a second one would make it 20.
    EXPECT_EQ(burst->ParticleCount(), 10); // one burst
    EXPECT_EQ(burst->GetTransform().Parent(), &Level_()->GetTransform());
    EXPECT_EQ(burst->GetTransform().Position(), (engine::Vector3{0.0f, 0.0f, 10.0f}));
}

} // namespace
} // namespace squadtest
