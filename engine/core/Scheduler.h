#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class LifeCycle;
class ObjectRegistry;
struct Clock;

// What waits for its time: the timed routines components run, resumed once a frame when what
// they wait for has come, and the destruction requests, carried out at the end of the frame or
// once their delay has passed.
class Scheduler {
public:
    Scheduler(const ObjectRegistry& registry, const Clock& clock);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait; it stops when its owner is destroyed.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Inline: destroying a level asks this of every component, and most of the time nothing runs.
    void StopRoutinesOf(const Component& owner) {
        if (!_routines.empty()) {
            StopRunningRoutinesOf(owner);
        }
    }
    void StopAllRoutines();
    // Resumes each routine whose wait is over (not ones that waited in this same frame).
    void RunRoutines();

    void QueueDestroy(Object* object, float delay);
    // Destroys what is due; what the destroy hooks ask for waits for the next frame.
    void ProcessDestroyQueue(LifeCycle& lifeCycle);

private:
    struct RunningRoutine {
        uint32_t id;
        ObjectId owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct PendingDestroy {
        ObjectId id;
        double at;
    };

    void StopRunningRoutinesOf(const Component& owner);
    RunningRoutine* FindRoutine(uint32_t id);
    bool RoutineReady(Routine::Handle leaf) const;
    void ResumeRoutine(RunningRoutine& routine);

    const ObjectRegistry& _registry;
    const Clock& _clock;
    std::vector<RunningRoutine> _routines;
    uint32_t _nextRoutineId = 1;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _destroyBatch;
};

} // namespace engine
