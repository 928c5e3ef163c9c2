/*
 * Steps the runtime with one constant frame time, stopping early once quit is requested.
 */
#include "engine/core/HeadlessHost.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void HeadlessHost::RunFrames(uint64_t frames) {
    Runtime& runtime = Runtime::Get();
    for (uint64_t i = 0; i < frames && !Application::QuitRequested(); ++i) {
        runtime.Step(_frameSeconds);
    }
}

void HeadlessHost::RunSeconds(float seconds) {
    // Rounds partial frames up; the small tolerance keeps a quotient like 60.00001 at 60 frames,
    // not 61.
    RunFrames(static_cast<uint64_t>(std::ceil(seconds / _frameSeconds - 1e-4f)));
}

} // namespace engine
