#pragma once

namespace engine {

class FrameSystems;
class HookLists;
class LifeCycle;
class ObjectRegistry;
class SceneLoader;
class Scheduler;
struct Clock;

// One frame: advances the clock and calls the parts and the module systems in their fixed order.
class FrameLoop {
public:
    struct Parts {
        Clock& clock;
        FrameSystems& systems;
        HookLists& hooks;
        LifeCycle& lifeCycle;
        Scheduler& scheduler;
        SceneLoader& loader;
        ObjectRegistry& registry;
    };

    explicit FrameLoop(Parts parts) : _parts(parts) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs one frame of `deltaSeconds` of real time.
    void Step(float deltaSeconds);
    bool InFrame() const { return _inFrame; }

private:
    // Returns the frame's scaled time.
    float AdvanceClock(float deltaSeconds);
    void RunFixedSteps(float scaledDelta);

    Parts _parts;
    bool _inFrame = false;
};

} // namespace engine
