#pragma once

#include "engine/replay/InputScript.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Feeds a script's events into engine::Input at their frames, as a host feeds device events.
// Call Apply once a frame, after Input::NewFrame and before the engine step.
class InputScriptPlayer {
public:
    // Finds the screen point (pixels) of a UI element by its object path; nothing when absent.
    using TargetResolver = std::function<std::optional<Vector2>(std::string_view path)>;

    explicit InputScriptPlayer(const InputScript& script);

    void SetTargetResolver(TargetResolver resolver) { _resolver = std::move(resolver); }
    void Apply(uint64_t frame);
    bool Finished() const { return _next >= _actions.size(); }
    // Taps whose target was not found, for the run's summary.
    int MissedTaps() const { return _missedTaps; }

    // Reference space to screen pixels.
    static Vector2 ToScreen(Vector2 reference);

private:
    enum class Action { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TapDown, TapUp };
    struct Step {
        uint64_t frame;
        Action action;
        InputEvent::Pointer pointer;
        int finger;
        Vector2 point;
        KeyCode key;
        std::string target;
    };

    void Run(const Step& step);

    std::vector<Step> _actions;
    size_t _next = 0;
    TargetResolver _resolver;
    std::optional<Vector2> _tapPoint;
    int _missedTaps = 0;
};

} // namespace engine
