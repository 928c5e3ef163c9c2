/*
 * Steps a runtime holding one sphere collider for a single frame, with a reset before and after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

TEST(PhysicsSmoke, Builds) {
    engine::Runtime::Reset();
    auto* object = engine::GameObject::Create("a");
    object->AddComponent<engine::SphereCollider>();
    engine::Runtime::Get().Step(0.02f);
    engine::Runtime::Reset();
}
