#include "bench/common/AllocationCounter.h"
#include "bench/common/ShippedGame.h"
#include "engine/app/WindowHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FramePacket.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Services.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::Vector3;

// 2,000 lit cubes in rows ahead of a camera looking down at them, with a sun.
void BuildCubes(int count) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0.0f, 14.0f, -12.0f});
    camera->GetTransform().LookAt(Vector3{0.0f, 0.0f, 18.0f});
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    const auto mesh = engine::Primitives::Get(engine::PrimitiveType::Cube);
    const Color colors[] = {Color::FromBytes(240, 90, 80), Color::FromBytes(80, 170, 250),
                            Color::FromBytes(250, 210, 80), Color::FromBytes(110, 200, 120)};
    std::shared_ptr<engine::Material> materials[4];
    for (int i = 0; i < 4; ++i) {
        materials[i] = engine::Material::Create(colors[i]);
    }
    const int columns = 40;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        cube->GetTransform().SetPosition({static_cast<float>(i % columns - columns / 2) * 0.9f, 0.4f,
                                          static_cast<float>(i / columns) * 0.9f});
        cube->GetTransform().SetLocalScale({0.6f, 0.8f, 0.6f});
        cube->AddComponent<engine::MeshRenderer>(mesh, materials[i % 4]);
    }
}

// The CPU side of a frame: culling, batching and sorting 2,000 renderers.
void BM_FrameBuild(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Screen::Set(540, 960);
    BuildCubes(static_cast<int>(state.range(0)));
    engine::FrameBuilder builder;
    engine::FramePacket packet;
    const engine::Camera* camera = engine::Camera::Main();
    builder.Build(camera, 540, 960, packet);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            builder.Build(camera, 540, 960, packet);
            benchmark::DoNotOptimize(packet.instances.data());
        }
    }
    state.counters["batches"] = static_cast<double>(packet.opaqueBatches.size());
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameBuild)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The CPU side of the shipped game's frame, two seconds into a level's run (the squad shooting,
// the runner camera in, the HUD up), built for a 1080x1920 screen. Headless: the scene is the
// game's, the renderer does not matter here.
void BM_GameSceneFrameBuild(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    engine::Services::InstallTestDoubles();
    engine::Screen::Set(1080, 1920);
    if (!bench::StartShippedGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    using Game::Scripts::LevelManagement::LevelManager;
    Game::Scripts::LevelManagement::Level* level =
        LevelManager::Instance() != nullptr ? LevelManager::Instance()->CurrentLevel() : nullptr;
    if (level == nullptr) {
        state.SkipWithError("no level is playing");
        return;
    }
    level->OnFirstTouch();
    for (int i = 0; i < 120; ++i) {
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    engine::FrameBuilder builder;
    engine::FramePacket packet;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        state.SkipWithError("the game scene has no main camera");
        return;
    }
    builder.Build(camera, 1080, 1920, packet);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            builder.Build(camera, 1080, 1920, packet);
            benchmark::DoNotOptimize(packet.instances.data());
        }
    }
    state.counters["batches"] = static_cast<double>(packet.opaqueBatches.size());
    state.counters["instances"] = static_cast<double>(packet.instances.size());
    engine::Services::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_GameSceneFrameBuild)->Unit(benchmark::kMicrosecond);

// A whole frame of 2,000 lit cubes on the GPU (software GL here): step, draw offscreen, read
// back. The read-back waits for the frame to finish, so the time is the frame's real cost. The
// shipped game's frame is BM_GameSceneFrame.
void BM_CubesGpuFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    engine::Runtime::Reset();
    engine::WindowHost::UseOffscreenDriverIfNoDisplay();
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = width * 16 / 9;
    settings.hidden = true;
    settings.uncapped = true;
    std::string error;
    std::unique_ptr<engine::WindowHost> host = engine::WindowHost::Open(settings, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildCubes(2000);
    engine::RenderSettings::SetShadowsEnabled(shadows);
    host->Capture(3, 1.0f / 60.0f); // uploads and shader compiles happen here
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            const engine::Image image = host->Capture(1, 1.0f / 60.0f);
            benchmark::DoNotOptimize(image.Bytes().data());
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string("2000 cubes") + (shadows ? ", shadows" : "") + ", " +
                   std::to_string(settings.width) + "x" + std::to_string(settings.height));
    engine::Runtime::Reset();
    host.reset();
}
BENCHMARK(BM_CubesGpuFrame)
    ->ArgsProduct({{0, 1}, {540, 1080}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The shipped game's scene with a level running (first touch given), drawn offscreen at a portrait
// window of the given width, as a player's frame: 3D at the render scale, the HUD at full size.
void BM_GameSceneFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const float renderScale = static_cast<float>(state.range(1)) / 100.0f;
    const bool shadowMap = state.range(2) != 0;
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    engine::Services::InstallTestDoubles();
    engine::WindowHost::UseOffscreenDriverIfNoDisplay();
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = width * 16 / 9;
    settings.hidden = true;
    settings.uncapped = true;
    std::string error;
    std::unique_ptr<engine::WindowHost> host = engine::WindowHost::Open(settings, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!bench::StartShippedGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::RenderSettings::SetRenderScale(renderScale);
    engine::RenderSettings::SetShadowsEnabled(shadowMap); // off: blob shadows, the lowest quality step
    host->Capture(3, 1.0f / 60.0f);
    using Game::Scripts::LevelManagement::LevelManager;
    if (LevelManager::Instance() == nullptr || LevelManager::Instance()->CurrentLevel() == nullptr) {
        state.SkipWithError("no level is playing");
        return;
    }
    LevelManager::Instance()->CurrentLevel()->OnFirstTouch();
    host->DrawOffscreen(120,
                        1.0f / 60.0f); // two seconds into the run: the squad shoots, the runner camera is in
    // Forty drawn frames first (DrawOffscreen draws only the last of the frames it steps): the
    // software driver compiles a state variant lazily about a dozen drawn frames in, a hundred or
    // so allocations of its own, which otherwise fell inside the measurement.
    for (int frame = 0; frame < 40; ++frame) {
        host->DrawOffscreen(1, 1.0f / 60.0f);
    }
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            host->DrawOffscreen(1, 1.0f / 60.0f);
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["renderScale"] = engine::RenderSettings::RenderScale();
    state.SetLabel("game scene, " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                   (shadowMap ? ", shadow map" : ", blob shadows"));
    engine::Services::Reset();
    engine::Runtime::Reset();
    host.reset();
}
BENCHMARK(BM_GameSceneFrame)
    ->Args({540, 100, 1})
    ->Args({1080, 100, 1})
    ->Args({1080, 75, 1})
    ->Args({1080, 75, 0})
    ->Args({1080, 100, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
