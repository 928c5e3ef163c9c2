/*
 * Builds simple collider objects for the physics tests, advances the runtime and records what the
 * contact callbacks report. A test makes objects with Box or Sphere, attaches a log before the
 * step whose callbacks it wants to hear, moves things, steps, and then compares the log's text
 * lines. The other side of a contact is identified by its object's name, so objects that a test
 * has to tell apart need distinct names.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// Writes every contact callback it receives as "enter other", "exit other" or "hit other".
class ContactLog final : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        lines.push_back("enter " + other.GetGameObject().Name());
    }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.GetGameObject().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        lines.push_back("hit " + collision.collider->GetGameObject().Name());
        // Stored by value, so a test can read the contact points, impulse and relative velocity
        // long after the callback has returned.
        collisions.push_back(collision);
    }
    // Compares whole lines, so counting "hit a" does not pick up "hit ab".
    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& entry : lines) {
            count += entry == line ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> lines;
    std::vector<Collision> collisions;
};

// A fresh runtime for each test, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    // Resetting before and after keeps one test's objects out of the next, whichever fixture that
    // one uses.
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // Each step is 0.02 seconds, so Step(50) covers one second.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            Runtime::Get().Step(0.02f);
        }
    }

    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }

    static GameObject* Sphere(const std::string& name, const Vector3& position, float radius, bool trigger) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return object;
    }

    static ContactLog* Log(GameObject* object) { return object->AddComponent<ContactLog>(); }
};

} // namespace engine::test
