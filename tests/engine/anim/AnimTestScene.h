/*
 * Provides the scene that the animation tests share: a small humanoid with an Animator and an
 * event log, a way to step the runtime, and a fixture that resets it. A test builds a Model, gives
 * its animator a controller, calls Frames to let time pass, and then reads bones through Bone or
 * events through the log. The objects belong to the engine's runtime rather than to Model, so the
 * fixture's resets frame the life of each scene.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBones.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace animtest {

// Records every animation event its object receives.
class EventLog final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
    int Count(std::string_view name) const {
        int count = 0;
        for (const std::string& n : names) {
            count += n == name ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> names;
};

// A humanoid built to HumanoidBones, with an Animator and an event log on its root.
struct Model {
    // Plain pointers without ownership: Model has no destructor, so the objects stay in the scene
    // when a Model goes out of scope.
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    EventLog* events = nullptr;

    explicit Model(std::string name = "Soldier") {
        using namespace engine::HumanoidBones;
        root = engine::GameObject::Create(std::move(name));
        engine::Transform* hips = Add(Hips, root->GetTransform(), {0.0f, 0.9f, 0.0f});
        engine::Transform* spine = Add(Spine, *hips, {0.0f, 0.1f, 0.0f});
        Add(Head, *spine, {0.0f, 0.6f, 0.0f});
        Add(LeftArm, *spine, {-0.25f, 0.5f, 0.0f});
        engine::Transform* rightArm = Add(RightArm, *spine, {0.25f, 0.5f, 0.0f});
        Add(Gun, *rightArm, {0.6f, 0.0f, 0.0f});
        Add(LeftLeg, *hips, {-0.15f, 0.0f, 0.0f});
        Add(RightLeg, *hips, {0.15f, 0.0f, 0.0f});
        animator = root->AddComponent<engine::Animator>();
        events = root->AddComponent<EventLog>();
    }

    // The name must exist below the root, as the result of Find is dereferenced unchecked.
    engine::Transform& Bone(std::string_view name) const { return *Find(root->GetTransform(), name); }

    static engine::Transform* Add(std::string_view name, engine::Transform& parent,
                                  engine::Vector3 position) {
        engine::GameObject* bone = engine::GameObject::Create(std::string(name), &parent);
        bone->GetTransform().SetLocalPosition(position);
        return &bone->GetTransform();
    }
    // Searches depth first and returns the first match, or null. The starting transform itself is
    // not compared, and where names repeat, sibling order decides which one is found.
    static engine::Transform* Find(const engine::Transform& at, std::string_view name) {
        for (int i = 0; i < at.ChildCount(); ++i) {
            engine::Transform* child = at.GetChild(i);
            if (child->GetGameObject().Name() == name) {
                return child;
            }
            if (engine::Transform* found = Find(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

// Steps the runtime by a fixed time, so results don't depend on the machine's speed: 60 frames at
// the default are 1 s.
inline void Frames(int count, float frame = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) {
        engine::Runtime::Get().Step(frame);
    }
}

inline void ExpectRotationNear(const engine::Quaternion& actual, const engine::Quaternion& expected,
                               float degrees = 0.05f) {
    EXPECT_LT(engine::Quaternion::Angle(actual, expected), degrees);
}

class AnimTest : public ::testing::Test {
protected:
    // A fixture that overrides SetUp calls this one first, so that it builds its objects in a
    // fresh runtime.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

} // namespace animtest
