/*
 * Counts updates until half a second of unscaled time has passed, then shows the average rate and
 * starts a new count.
 */
#include "examples/track/FrameRateText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenText.h"

#include <cmath>
#include <string>

namespace examples {

void FrameRateText::Update() {
    ++_frames;
    const double now = engine::Time::UnscaledTime();
    if (now - _since < 0.5) {
        return;
    }
    if (auto* text = GetGameObject().GetComponent<engine::ScreenText>()) {
        // Dividing by the real span, not by 0.5, keeps the figure right: 31 frames in 0.517 s show
        // as 60.
        const double fps = static_cast<double>(_frames) / (now - _since);
        text->SetText(std::to_string(static_cast<int>(std::lround(fps))) + " fps");
    }
    _since = now;
    _frames = 0;
}

} // namespace examples
