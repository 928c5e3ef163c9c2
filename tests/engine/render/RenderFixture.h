#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace rendertest {

// A fresh runtime with a 540 x 960 game area and a camera at (0, 0, -10) looking along +z.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::Set(540, 960);
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Frame() { engine::Runtime::Get().Step(1.0f / 60.0f); }

    engine::Camera* camera = nullptr;
};

} // namespace rendertest
