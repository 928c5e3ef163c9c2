#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine::test {

// A fresh runtime with a 1080 x 1920 game area and one canvas, and ways to drive pointers.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Input::Reset();
        Screen::Set(1080, 1920);
        canvasObject = ui::UiFactory::CreateCanvas("Canvas");
        canvas = canvasObject->GetComponent<ui::Canvas>();
    }
    void TearDown() override {
        Runtime::Reset();
        Input::Reset();
        Screen::Set(1080, 1920);
    }

    Transform& Root() const { return canvasObject->GetTransform(); }

    static void Frame() {
        Input::NewFrame(1.0f / 60.0f);
        Runtime::Get().Step(1.0f / 60.0f);
    }
    // Places an element at the canvas centre offset by `position`, in reference pixels.
    static ui::RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
        ui::RectTransform& rect = *object.GetComponent<ui::RectTransform>();
        rect.Place({0.5f, 0.5f}, position, size);
        rect.pivot = {0.5f, 0.5f};
        ui::Canvas::ForceUpdateCanvases();
        return rect;
    }
    // Screen pixels of a point given in reference pixels from the screen's centre.
    static Vector2 ScreenPoint(Vector2 fromCenter) {
        const float scale = ui::Canvas::ScaleFactorFor(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, {1080.0f, 1920.0f},
            0.5f);
        return {static_cast<float>(Screen::Width()) * 0.5f + fromCenter.x * scale,
                static_cast<float>(Screen::Height()) * 0.5f + fromCenter.y * scale};
    }
    // A mouse press and release through Input, one frame each.
    static void Click(Vector2 screen) {
        Input::NewFrame(1.0f / 60.0f);
        Input::FeedMousePosition(screen);
        Input::FeedMouseButton(0, true);
        Runtime::Get().Step(1.0f / 60.0f);
        Input::NewFrame(1.0f / 60.0f);
        Input::FeedMouseButton(0, false);
        Runtime::Get().Step(1.0f / 60.0f);
    }

    GameObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
};

} // namespace engine::test
