/*
 * Steps the coroutines that components start and carries out destruction requests when they fall
 * due. StartRoutine runs a routine to its first wait and keeps its frame in a list; RunRoutines
 * then resumes the innermost waiting child of every ready entry through ResumeRoutine. An entry
 * stopped through StopRoutine stays in the list until the sweep that ends RunRoutines. Destruction
 * requests hold object ids, not pointers, so the registry lookup drops those whose object has gone
 * meanwhile.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler(const ObjectRegistry& registry, const Clock& clock)
    : _registry(registry), _clock(clock) {
    _destroyQueue.reserve(64);
    _destroyBatch.reserve(64);
    _routines.reserve(64);
}

// ---- routines ------------------------------------------------------------------------------

Scheduler::RunningRoutine* Scheduler::FindRoutine(uint32_t id) {
    for (RunningRoutine& routine : _routines) {
        if (routine.id == id) {
            return &routine;
        }
    }
    return nullptr;
}

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
    // Release hands over the coroutine frame, so a refusal below has to destroy it here.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsBeingDestroyed()) {
        Log::Warning(owner.TypeName(), "A routine cannot start on an inactive or destroyed object.");
        handle.destroy();
        return {};
    }
    // Copied before the resume, since the routine may start others at once, which advances the
    // counter and may move the vector.
    const uint32_t id = _nextRoutineId++;
    _routines.push_back({id, owner.Id(), handle});
    ResumeRoutine(_routines.back());
    return {id};
}

void Scheduler::ResumeRoutine(RunningRoutine& entry) {
    const uint32_t id = entry.id;
    Routine::Handle leaf = entry.handle;
    // Only the innermost child has a wait of its own; those above it wait for that child.
    while (leaf.promise().wait == RoutineWait::Child && leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    // Marks the frame as executing, so a StopRoutine call from inside only flags it and the code
    // after the resume destroys it.
    entry.running = true;
    leaf.promise().wait = RoutineWait::None;
    leaf.resume();
    // A finished child lets its parent go on in the same frame, and a parent that finishes too
    // passes control further up.
    while (leaf.done() && leaf.promise().parent) {
        Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        parent.resume();
        leaf = parent;
    }
    // The routine may have started others (moving the vector) or stopped itself.
    RunningRoutine* after = FindRoutine(id);
    if (after == nullptr) {
        return;
    }
    after->running = false;
    if (after->stopped || after->handle.done()) {
        if (after->handle) {
            after->handle.destroy();
            after->handle = {};
        }
        after->stopped = true;
    }
}

bool Scheduler::RoutineReady(Routine::Handle leaf) const {
    const Routine::promise_type& promise = leaf.promise();
    // A wait begun in frame 7 can end in frame 8 at the earliest, however short it is.
    if (promise.suspendedFrame >= _clock.frameCount) {
        return false;
    }
    switch (promise.wait) {
    case RoutineWait::ScaledSeconds:
        return _clock.time >= promise.resumeAt;
    case RoutineWait::RealSeconds:
        return _clock.unscaledTime >= promise.resumeAt;
    default:
        return true;
    }
}

void Scheduler::RunRoutines() {
    // Goes by index and reads the size anew, since a resumed routine may start others and make the
    // vector reallocate.
    for (size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i].stopped) {
            continue;
        }
        if (_registry.Lookup(_routines[i].owner) == nullptr) {
            _routines[i].handle.destroy();
            _routines[i].handle = {};
            _routines[i].stopped = true;
            continue;
        }
        Routine::Handle leaf = _routines[i].handle;
        while (leaf.promise().wait == RoutineWait::Child && leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        if (RoutineReady(leaf)) {
            ResumeRoutine(_routines[i]);
        }
    }
    _routines.erase(
        std::remove_if(_routines.begin(), _routines.end(),
                       [](const RunningRoutine& routine) { return routine.stopped && !routine.running; }),
        _routines.end());
}

void Scheduler::StopRoutine(RoutineHandle handle) {
    RunningRoutine* routine = FindRoutine(handle.id);
    if (routine == nullptr || routine->stopped) {
        return;
    }
    routine->stopped = true;
    // A coroutine must not be destroyed while it executes, so a running one keeps its frame until
    // ResumeRoutine has control again.
    if (!routine->running && routine->handle) {
        routine->handle.destroy();
        routine->handle = {};
    }
}

void Scheduler::StopRunningRoutinesOf(const Component& owner) {
    const ObjectId id = owner.Id();
    for (RunningRoutine& routine : _routines) {
        if (routine.owner == id && !routine.stopped) {
            StopRoutine({routine.id});
        }
    }
}

void Scheduler::StopAllRoutines() {
    for (RunningRoutine& routine : _routines) {
        if (routine.handle) {
            routine.handle.destroy();
            routine.handle = {};
        }
        routine.stopped = true;
    }
    _routines.clear();
}

// ---- delayed destruction -------------------------------------------------------------------

void Scheduler::QueueDestroy(Object* object, float delay) {
    // Repeated immediate requests collapse into one. A delayed request sets no flag, so an
    // immediate one can still overtake it.
    if (object->_destroying || (object->_destroyQueued && delay <= 0.0f)) {
        return;
    }
    if (delay <= 0.0f) {
        object->_destroyQueued = true;
    }
    // Due in scaled time: a delay of 2.5 asked for at 10.0 falls due at 12.5.
    _destroyQueue.push_back({object->Id(), _clock.time + static_cast<double>(std::max(0.0f, delay))});
}

void Scheduler::ProcessDestroyQueue(LifeCycle& lifeCycle) {
    if (_destroyQueue.empty()) {
        return;
    }
    _destroyBatch.clear();
    // Swapping first lets destroy hooks queue more requests without touching the list being
    // walked.
    _destroyBatch.swap(_destroyQueue);
    for (const PendingDestroy& pending : _destroyBatch) {
        if (pending.at > _clock.time) {
            _destroyQueue.push_back(pending);
            continue;
        }
        if (Object* object = _registry.Lookup(pending.id)) {
            lifeCycle.DestroyNow(object);
        }
    }
    _destroyBatch.clear();
}

} // namespace engine
