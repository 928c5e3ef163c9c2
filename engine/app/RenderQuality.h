#pragma once

#include "engine/app/FrameBudget.h"

#include <array>
#include <cstddef>

namespace engine {

// Keeps frames within the game's frame rate by trading picture quality for time, as phone games
// do: first fewer 3D pixels (the render scale), then one shadow tap instead of two, then blob
// shadows instead of the sun's shadow map. A step down follows a window of frames over budget; a
// step back up is tried after a while of frames that fit, and waits twice as long each time the
// climb had to be taken back, so a device on the edge settles instead of flickering.
class RenderQuality {
public:
    struct Step {
        float renderScale;
        bool shadowMap;
        bool softShadows;
    };
    static constexpr std::array<Step, 5> Steps = {{{1.0f, true, true},
                                                   {0.875f, true, true},
                                                   {0.75f, true, true},
                                                   {0.75f, true, false},
                                                   {0.75f, false, false}}};
    // Windows that must fit before the first climb.
    static constexpr int CalmWindowsToClimb = 4;
    static constexpr int MaxCalmWindowsToClimb = 64;

    // One real frame time; true when the step changed (it is then applied to the render settings).
    bool AddFrame(float seconds, int targetFrameRate);
    // After a pause the frames that follow are not representative.
    void Restart() { _budget.Restart(); }

    int StepIndex() const { return _step; }
    const Step& Current() const { return Steps[static_cast<size_t>(_step)]; }
    const FrameBudget& Budget() const { return _budget; }
    // Puts the current step into the render settings.
    void Apply() const;

private:
    void Report(const char* why) const;

    FrameBudget _budget;
    int _step = 0;
    int _calmWindows = 0;
    int _windowsToClimb = CalmWindowsToClimb;
    bool _justClimbed = false;
};

} // namespace engine
