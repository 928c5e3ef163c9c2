/*
 * Holds one process-wide record of the drawable size, density and safe insets, which the setters
 * clean before the getters hand it out.
 */
#include "engine/core/Screen.h"

#include <cmath>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    SafeInsets insets;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
float Sane(float value) {
    // NaN and infinity fail the finite test and become 0.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
void Screen::Set(int width, int height, float dpi) {
    ScreenState& state = State();
    // At least 1 pixel, so dividing by a side never divides by zero.
    state.width = width > 0 ? width : 1;
    state.height = height > 0 ? height : 1;
    state.dpi = dpi;
}

const SafeInsets& Screen::Insets() {
    return State().insets;
}

void Screen::SetInsets(const SafeInsets& insets) {
    // The order must match the fields of SafeInsets: left, bottom, right, top.
    State().insets = {Sane(insets.left), Sane(insets.bottom), Sane(insets.right), Sane(insets.top)};
}

} // namespace engine
