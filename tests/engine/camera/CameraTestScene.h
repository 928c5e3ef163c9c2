/*
 * Shared ground for the camera tests: vector comparison with a tolerance, and a fixture that
 * starts from an empty runtime and builds cameras and targets by name. A test usually makes its
 * objects, sets them up, steps the runtime by frames of a chosen length, and then reads the
 * resulting transforms. The objects belong to the runtime, so the references handed out last only
 * until the next reset.
 */
#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace camera_test {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    // A distance equal to the tolerance passes. A NaN in either vector makes the comparison false
    // and so counts as a failure.
    if ((actual - expected).Magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Returns nothing to stream into; a test that wants its own message uses EXPECT_TRUE(Near(...))
// instead.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_TRUE(Near(actual, expected, tolerance));
}

// A fresh runtime with a portrait screen, and helpers to place cameras and targets.
class CameraScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::Set(1080, 1920);
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // Tests pause the clock by setting the scale to 0; restoring it here keeps a test that
        // ends early from freezing the next.
        engine::Time::SetTimeScale(1.0f);
        engine::Runtime::Reset();
    }

    static void Frame(float seconds = 0.1f) { engine::Runtime::Get().Step(seconds); }
    static void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    static engine::Transform& Target(const std::string& name, const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        return object->GetTransform();
    }

    // A virtual camera standing at `position`, looking along +z, with no targets.
    static engine::VirtualCamera& Virtual(const std::string& name, const engine::Vector3& position,
                                          int priority = 10) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        // Added after the position is set, because AddComponent runs Awake and OnEnable at once.
        auto* camera = object->AddComponent<engine::VirtualCamera>();
        camera->SetPriority(priority);
        return *camera;
    }

    // The real camera with a brain.
    static engine::CameraBrain& Brain(float blendTime = 1.0f,
                                      engine::CameraBlendEase ease = engine::CameraBlendEase::Linear) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->AddComponent<engine::Camera>();
        // Comes after the Camera, so that one is already on the object when the brain's creation
        // hooks run.
        auto* brain = object->AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlendTime(blendTime);
        brain->SetBlendEase(ease);
        return *brain;
    }

    // Reads the real camera's place, which includes noise; a virtual camera's own transform does
    // not.
    static engine::Vector3 Shown(const engine::CameraBrain& brain) { return brain.GetTransform().Position(); }
};

} // namespace camera_test
