#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::ui::UiFactory;

// A HUD-sized screen: panels of buttons, labels and filled bars, 200 elements in all. Returns
// the first bar.
engine::ui::Image* BuildScreen() {
    engine::ui::Image* first = nullptr;
    engine::Screen::Set(1080, 1920);
    engine::GameObject* canvas = UiFactory::CreateCanvas("Canvas");
    for (int panel = 0; panel < 10; ++panel) {
        engine::ui::Image* back =
            UiFactory::CreateImage("Panel", canvas->GetTransform(), {0.1f, 0.1f, 0.1f, 0.8f});
        back->GetGameObject().GetComponent<engine::ui::RectTransform>()->Place(
            {0.5f, 1.0f}, {0.0f, -180.0f * static_cast<float>(panel)}, {1000.0f, 170.0f});
        engine::Transform& parent = back->GetGameObject().GetTransform();
        for (int i = 0; i < 6; ++i) {
            engine::ui::Button* button =
                UiFactory::CreateButton("Button", parent, "Tap " + std::to_string(i));
            button->GetGameObject().GetComponent<engine::ui::RectTransform>()->Place(
                {0.0f, 0.5f}, {20.0f + 160.0f * static_cast<float>(i), 0.0f}, {150.0f, 120.0f});
        }
        engine::ui::Image* bar = UiFactory::CreateImage("Bar", parent, {0.2f, 0.8f, 0.3f, 1.0f});
        bar->type = engine::ui::ImageType::Filled;
        bar->fillMethod = engine::ui::FillMethod::Radial360;
        bar->SetFillAmount(0.3f);
        first = first != nullptr ? first : bar;
    }
    return first;
}

// A frame of layout, pointer events (a finger held on a button) and selection tints.
void BM_UiFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Input::Reset();
    BuildScreen();
    engine::Input::FeedTouchBegan(0, {200.0f, 1800.0f});
    engine::Runtime& runtime = engine::Runtime::Get();
    for (int i = 0; i < 3; ++i) {
        engine::Input::NewFrame(1.0f / 60.0f);
        runtime.Step(1.0f / 60.0f);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            engine::Input::NewFrame(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);
        }
    }
    engine::Input::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// Building the draw list of that screen, as the renderer asks once a frame.
void BM_UiDrawList(benchmark::State& state) {
    engine::Runtime::Reset();
    BuildScreen();
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Get();
    ui.Layout();
    ui.BuildDrawList(); // lays the labels out and bakes the font once
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(ui.BuildDrawList().Vertices().size());
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// A frame of that screen where one thing shown changes, as a HUD's progress bar does while a
// level runs: the layout and the draw list the renderer asks for.
void BM_UiFrameOneBarMoving(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::ui::Image* bar = BuildScreen();
    engine::Runtime& runtime = engine::Runtime::Get();
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Get();
    runtime.Step(1.0f / 60.0f);
    ui.BuildDrawList();
    int frame = 0;
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            bar->SetFillAmount(static_cast<float>(++frame % 100) * 0.01f);
            engine::Input::NewFrame(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);
            benchmark::DoNotOptimize(ui.BuildDrawList().Vertices().size());
        }
    }
    engine::Input::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_UiFrameOneBarMoving)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
