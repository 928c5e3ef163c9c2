#pragma once

#include <functional>
#include <vector>

namespace engine {

// Points in the frame where engine modules run their systems (see ARCHITECTURE.md, "The frame").
enum class FramePhase {
    Input,           // before anything else in the frame
    PhysicsStep,     // inside each fixed step, after the physics-step hooks
    AfterUpdate,     // after update hooks and timed routines: tweens and delayed calls
    AfterLateUpdate, // after late-update hooks: the camera brain
    Render,
    EndOfFrame, // after deferred destruction and scene loads
};

// The engine modules' per-frame work, ordered by phase and, within a phase, by order.
class FrameSystems {
public:
    using SystemId = int;

    FrameSystems() = default;
    FrameSystems(const FrameSystems&) = delete;
    FrameSystems& operator=(const FrameSystems&) = delete;

    // Systems with a lower order run first within a phase.
    SystemId Add(FramePhase phase, int order, std::function<void()> system);
    void Remove(SystemId id);
    void Run(FramePhase phase);
    void Clear();

private:
    struct Entry {
        SystemId id;
        FramePhase phase;
        int order;
        std::function<void()> run;
        bool removed = false;
    };

    void Insert(Entry entry);

    std::vector<Entry> _systems;
    std::vector<Entry> _added;
    int _running = 0;
    SystemId _nextId = 1;
};

} // namespace engine
