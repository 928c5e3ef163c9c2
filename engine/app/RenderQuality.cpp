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
    const int last = _stepCount - 1;
    if (_budget.OverBudget()) {
        if (_justClimbed) {
            _windowsToClimb = std::min(_windowsToClimb * 2, MaxCalmWindowsToClimb);
        }
        _justClimbed = false;
        _calmWindows = 0;
        if (_step == last) {
            return false;
        }
        ++_step;
        Apply();
        Report("frames took too long");
        return true;
    }
    _justClimbed = false;
    if (_step == 0 || ++_calmWindows < _windowsToClimb) {
        return false;
    }
    _calmWindows = 0;
    --_step;
    _justClimbed = true;
    Apply();
    Report("frames fit");
    return true;
}

void RenderQuality::StartAt(int step) {
    _step = std::clamp(step, 0, _stepCount - 1);
    _calmWindows = 0;
    _justClimbed = false;
    Apply();
}

void RenderQuality::Report(const char* why) const {
    const Step& step = Current();
    char canvas[48] = "";
    if (step.pixelRatio > 0.0f) {
        std::snprintf(canvas, sizeof(canvas), ", canvas at most %.3gx the CSS pixels",
                      static_cast<double>(step.pixelRatio));
    }
    char message[200];
    std::snprintf(message, sizeof(message),
                  "Render quality %d of %d: 3D at %d%%, %s%s (%s: %.1f ms on average)", _stepCount - _step,
                  _stepCount, static_cast<int>(step.renderScale * 100.0f + 0.5f),
                  !step.shadowMap ? "blob shadows" : (step.softShadows ? "soft shadows" : "hard shadows"),
                  canvas, why, static_cast<double>(_budget.LastAverage()) * 1000.0);
    Log::Info("engine.RenderQuality", message);
}

void RenderQuality::Apply() const {
    const Step& step = Current();
    RenderSettings::SetRenderScale(step.renderScale);
    RenderSettings::SetShadowsEnabled(step.shadowMap);
    RenderSettings::SetSoftShadowsAllowed(step.softShadows);
}

} // namespace engine
