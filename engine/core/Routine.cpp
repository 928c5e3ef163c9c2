/*
 * Suspending a routine records in its promise what it waits for and the frame it stopped in. Timed
 * waits add a due time, and awaiting another routine links the two and runs the child at once.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().wait = RoutineWait::Child;
    parent.promise().suspendedFrame = Time::FrameCount();
    child.resume();
    // A child that ended without waiting is unlinked, and returning false lets the parent continue
    // within the same call.
    if (child.done()) {
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        return false;
    }
    return true;
}

void WaitFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait = RoutineWait::Frame;
    handle.promise().suspendedFrame = Time::FrameCount();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::ScaledSeconds;
    promise.suspendedFrame = Time::FrameCount();
    // Due on the scaled clock: 1.5 seconds asked for at 10.0 gives 11.5.
    promise.resumeAt = Time::TimeSinceStart() + static_cast<double>(seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::RealSeconds;
    promise.suspendedFrame = Time::FrameCount();
    promise.resumeAt = Time::UnscaledTime() + static_cast<double>(seconds);
}

} // namespace engine
