/*
 * Drives a frame in a fixed sequence: clock, input, fixed steps, per-frame hooks and routines,
 * rendering, then clean-up. AdvanceClock returns the scaled time that RunFixedSteps gathers, so
 * the time scale slows physics and updates together.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/HookLists.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void FrameLoop::Step(float deltaSeconds) {
    _inFrame = true;
    const float scaledDelta = AdvanceClock(deltaSeconds);
    _parts.systems.Run(FramePhase::Input);
    RunFixedSteps(scaledDelta);

    _parts.lifeCycle.RunStarts();
    _parts.hooks.RunUpdate();
    _parts.scheduler.RunRoutines();
    _parts.systems.Run(FramePhase::AfterUpdate);
    _parts.hooks.RunLateUpdate();
    _parts.systems.Run(FramePhase::AfterLateUpdate);
    _parts.systems.Run(FramePhase::Render);

    // Destruction, scene requests and freeing wait until the hooks and render systems of this
    // frame have run.
    _parts.scheduler.ProcessDestroyQueue(_parts.lifeCycle);
    _parts.loader.ProcessRequests();
    _parts.registry.FreeRetired();
    _parts.systems.Run(FramePhase::EndOfFrame);
    _inFrame = false;
}

float FrameLoop::AdvanceClock(float deltaSeconds) {
    Clock& clock = _parts.clock;
    const float realDelta = std::max(0.0f, deltaSeconds);
    // The cap applies before scaling and only to scaled time: with a cap of 1/3 and a scale of 1,
    // a one-second stall advances time by 1/3 but unscaledTime by 1.
    const float scaledDelta = std::min(realDelta, clock.maximumDeltaTime) * clock.timeScale;
    ++clock.frameCount;
    clock.unscaledDeltaTime = realDelta;
    clock.unscaledTime += realDelta;
    clock.deltaTime = scaledDelta;
    clock.time += scaledDelta;
    return scaledDelta;
}

void FrameLoop::RunFixedSteps(float scaledDelta) {
    // As many fixed steps as the scaled time gathered holds; the rest waits for the next frame.
    Clock& clock = _parts.clock;
    clock.fixedAccumulator += scaledDelta;
    const float fixedStep = clock.fixedDeltaTime;
    // With a step of 0.02, a gathered 0.05 runs two steps and leaves 0.01. The small tolerance
    // lets a sum that rounding left just short still count as a step. The step must be positive,
    // or the loop would not end.
    while (clock.fixedAccumulator + 1e-5f >= fixedStep) {
        clock.fixedAccumulator -= fixedStep;
        clock.fixedTime += fixedStep;
        clock.inFixedStep = true;
        _parts.hooks.RunFixedUpdate();
        _parts.systems.Run(FramePhase::PhysicsStep);
        clock.inFixedStep = false;
    }
    // The tolerance can leave a tiny negative remainder, which is dropped here.
    if (clock.fixedAccumulator < 0.0f) {
        clock.fixedAccumulator = 0.0f;
    }
}

} // namespace engine
