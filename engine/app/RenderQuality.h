#pragma once

#include "engine/app/FrameBudget.h"

#include <array>
#include <cstddef>

namespace engine {

// Keeps frames within the game's frame rate by trading picture quality for time, as phone games
// do: first hard shadows (one shadow-map texel compared, its edge stepped), then blob shadows
// instead of the sun's shadow map, and only then fewer 3D pixels (the render scale). Shadows go
// first because the software rasterizers measured here pay more for stretching a smaller 3D
// target onto the screen than its fewer pixels save: at 1080x1920 on two cores the full-size
// frame with blob shadows is faster than the 75% one. A step down follows a window of frames
// over budget, and the window after it decides whether it paid off: a step that did not make
// frames clearly faster gives way to the next one below, and when none of them did, the ladder
// goes back to where it was and tries none of them again this run (on such a device a lower step
// costs picture and buys nothing). A step back up is tried after a while of frames that fit, and
// waits twice as long each time the climb had to be taken back, so a device on the edge settles
// instead of flickering.
class RenderQuality {
public:
    struct Step {
        float renderScale;
        bool shadowMap;
        bool softShadows;
        // A host that sizes its own drawing surface (the browser's canvas) draws at most this
        // many device pixels per CSS pixel; 0 leaves the surface as the host has it.
        float pixelRatio;
    };
    static constexpr std::array<Step, 5> Steps = {{{1.0f, true, true, 0.0f},
                                                   {1.0f, true, false, 0.0f},
                                                   {1.0f, false, false, 0.0f},
                                                   {0.875f, false, false, 0.0f},
                                                   {0.75f, false, false, 0.0f}}};
    // The browser's ladder. Chromium's software WebGL pays more for stretching a smaller 3D
    // target than the fewer pixels save, so after the shadows the canvas itself gets fewer
    // device pixels per CSS pixel, the 3D and the interface drawn at its full size; it stops at
    // one pixel per CSS pixel, where text is as sharp as on a plain desktop page.
    static constexpr std::array<Step, 6> BrowserSteps = {{{1.0f, true, true, 2.0f},
                                                          {1.0f, true, false, 2.0f},
                                                          {1.0f, false, false, 2.0f},
                                                          {1.0f, false, false, 1.5f},
                                                          {1.0f, false, false, 1.25f},
                                                          {1.0f, false, false, 1.0f}}};
    // Windows that must fit before the first climb.
    static constexpr int CalmWindowsToClimb = 4;
    static constexpr int MaxCalmWindowsToClimb = 64;
    // A step down stays only when the middle frame of the window after it takes at least this much
    // less time than that of the window before it. The middle frame, not the mean, as a few hitches
    // can move a window's mean by half (measured on two cores: 17 to 31 ms at one step), and a
    // smaller gain than this may be noise and is not worth the picture the step costs.
    static constexpr float MinGain = 0.05f;

    RenderQuality() = default;
    // A ladder of the host's own, such as BrowserSteps.
    template <size_t Count>
    explicit RenderQuality(const std::array<Step, Count>& steps)
        : _steps(steps.data()), _stepCount(static_cast<int>(Count)), _lowest(static_cast<int>(Count) - 1) {}

    // One real frame time; true when the step changed (it is then applied to the render settings)
    // or a step down has just proved itself, so that SettledStep may differ from before.
    bool AddFrame(float seconds, int targetFrameRate);
    // After a pause the frames that follow are not representative.
    void Restart() { _budget.Restart(); }
    // Starts from the step a previous run settled at (held within the ladder, as a stored value
    // may be anything) and applies it.
    void StartAt(int step);

    int StepIndex() const { return _step; }
    // The step to keep for the next run: the current one, unless it is a step down still on trial.
    int SettledStep() const { return _onTrial ? _trialFrom : _step; }
    int StepCount() const { return _stepCount; }
    const Step& Current() const { return _steps[_step]; }
    const FrameBudget& Budget() const { return _budget; }
    // Puts the current step into the render settings.
    void Apply() const;

private:
    // Applies the new step and starts the frame budget afresh.
    void ChangeStep();

    // `seconds` is the median frame of the window that decided (hitches such as shader compiles
    // move a mean far from what a typical frame cost); `againstSeconds`, when above 0, the one it
    // was compared with.
    void Report(const char* why, float seconds, float againstSeconds = 0.0f) const;

    const Step* _steps = Steps.data();
    int _stepCount = static_cast<int>(Steps.size());
    FrameBudget _budget;
    // The lowest step the ladder may take: above the bottom once a step down did not pay off.
    int _lowest = static_cast<int>(Steps.size()) - 1;
    int _step = 0;
    // The current step is a step down from `_trialFrom` not yet judged, against the middle frame
    // of the window before it.
    bool _onTrial = false;
    int _trialFrom = 0;
    float _medianBefore = 0.0f;
    int _calmWindows = 0;
    int _windowsToClimb = CalmWindowsToClimb;
    bool _justClimbed = false;
};

} // namespace engine
