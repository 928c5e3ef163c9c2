#include "engine/core/Screen.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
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
    State() = {width > 0 ? width : 1, height > 0 ? height : 1, dpi};
}

} // namespace engine
