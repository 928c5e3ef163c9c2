#include "engine/app/RenderQuality.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cstdio>

namespace engine {

bool RenderQuality::AddFrame(float seconds, int targetFrameRate) {
    if (!_budget.AddFrame(seconds, targetFrameRate)) {
        return false;
    }
    const float median = _budget.LastMedian();
    bool settled = false;
    if (_onTrial) {
        if (median > _medianBefore * (1.0f - MinGain)) {
            // A step that buys nothing (hard shadows cost a software rasterizer about what soft
            // ones do) may still sit above one that does, so the next is tried against the same
            // frames; when none did, the ladder goes back and stays above them.
            _calmWindows = 0;
            _justClimbed = false;
            if (_step < _lowest) {
                ++_step;
                ChangeStep();
                Report("the step above did not make frames faster", median, _medianBefore);
                return true;
            }
            _step = _trialFrom;
            _lowest = _step;
            _onTrial = false;
            ChangeStep();
            Report("a lower step did not make frames faster", median, _medianBefore);
            return true;
        }
        _onTrial = false;
        settled = true;
    }
    if (_budget.OverBudget()) {
        if (_justClimbed) {
            _windowsToClimb = std::min(_windowsToClimb * 2, MaxCalmWindowsToClimb);
        }
        _justClimbed = false;
        _calmWindows = 0;
        if (_step >= _lowest) {
            return settled;
        }
        _trialFrom = _step;
        ++_step;
        _onTrial = true;
        _medianBefore = median;
        ChangeStep();
        Report("frames took too long", median);
        return true;
    }
    _justClimbed = false;
    if (_step == 0 || ++_calmWindows < _windowsToClimb) {
        return settled;
    }
    _calmWindows = 0;
    --_step;
    _justClimbed = true;
    ChangeStep();
    Report("frames fit", median);
    return true;
}

void RenderQuality::ChangeStep() {
    Apply();
    // The first frames at a new step compile its shader variants (a software rasterizer takes
    // tenths of a second for each): the step is judged on the frames after them.
    _budget.Restart();
}

void RenderQuality::StartAt(int step) {
    _step = std::clamp(step, 0, _stepCount - 1);
    _lowest = _stepCount - 1;
    _onTrial = false;
    _calmWindows = 0;
    _justClimbed = false;
    Apply();
}

void RenderQuality::Report(const char* why, float seconds, float againstSeconds) const {
    const Step& step = Current();
    char canvas[48] = "";
    if (step.pixelRatio > 0.0f) {
        std::snprintf(canvas, sizeof(canvas), ", canvas at most %.3gx the CSS pixels",
                      static_cast<double>(step.pixelRatio));
    }
    char measured[64];
    if (againstSeconds > 0.0f) {
        std::snprintf(measured, sizeof(measured), "%.1f ms against %.1f ms, median frames",
                      static_cast<double>(seconds) * 1000.0, static_cast<double>(againstSeconds) * 1000.0);
    } else {
        std::snprintf(measured, sizeof(measured), "%.1f ms, median frame",
                      static_cast<double>(seconds) * 1000.0);
    }
    char message[256];
    std::snprintf(message, sizeof(message), "Render quality %d of %d: 3D at %d%%, %s%s (%s: %s)",
                  _stepCount - _step, _stepCount, static_cast<int>(step.renderScale * 100.0f + 0.5f),
                  !step.shadowMap ? "blob shadows" : (step.softShadows ? "soft shadows" : "hard shadows"),
                  canvas, why, measured);
    Log::Info("engine.RenderQuality", message);
}

void RenderQuality::Apply() const {
    const Step& step = Current();
    RenderSettings::SetRenderScale(step.renderScale);
    RenderSettings::SetShadowsEnabled(step.shadowMap);
    RenderSettings::SetSoftShadowsAllowed(step.softShadows);
}

} // namespace engine
