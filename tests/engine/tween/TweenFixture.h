#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>

// A fresh runtime per test and a frame stepper.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // One frame; scaled time clamps frames longer than Time::MaximumDeltaTime (1/3 s).
    static void Step(float seconds = 0.25f) { engine::Runtime::Get().Step(seconds); }
    // `seconds` of play in frames of at most 0.25 s.
    static void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float frame = seconds < 0.25f ? seconds : 0.25f;
            Step(frame);
            seconds -= frame;
        }
    }
    static void Steps(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }
    static engine::Transform& NewTransform(const std::string& name = "Object") {
        return engine::GameObject::Create(name)->GetTransform();
    }
    // A linear float tween of `value` toward `end`.
    static engine::Tween FloatTo(float& value, float end, float duration) {
        float* v = &value;
        return engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
};
