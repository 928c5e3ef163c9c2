/*
 * Writes a run's result as one line of JSON. The frame count and the two times come from the
 * struct itself; the level fields are read from the LevelManager in the scene and the counts from
 * the log at the moment of the call, so the line describes that moment. It also works without a
 * manager or a loaded level.
 */
#include "game/headless/RunSummary.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/levels/LevelManager.h"

#include <cmath>
#include <cstdio>

namespace Game::Headless {

namespace {
const char* StateName(const Scripts::LevelManagement::Level* level) {
    // Indexed by the state's number, so the order here must stay that of the Level's state
    // enumeration.
    static const char* const names[] = {"NotLoaded", "Loaded",     "Started", "BeforeSuccess",
                                        "Succeed",   "BeforeFail", "Failed"};
    if (level == nullptr) {
        return "None";
    }
    const int index = static_cast<int>(level->state);
    return index >= 0 && index < 7 ? names[index] : "None";
}
} // namespace

std::string RunSummary::ToJsonLine() const {
    using Scripts::LevelManagement::LevelManager;
    const LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>(true);
    // snprintf stops at the buffer's end, so a line grown past 511 characters would lose its
    // closing brace and no longer parse.
    char line[512];
    std::snprintf(
        line, sizeof(line),
        "{\"frames\":%llu,\"seconds\":%.3f,\"wallMs\":%.1f,\"levelIndex\":%d,\"levelNumber\":%d,"
        "\"state\":\"%s\",\"errors\":%d,\"warnings\":%d}",
        static_cast<unsigned long long>(frames), simulatedSeconds, std::round(wallMilliseconds * 10.0) / 10.0,
        manager != nullptr ? manager->CurrentLevelIdx() : -1,
        manager != nullptr ? manager->DisplayingLevelIdx() : -1,
        StateName(manager != nullptr ? manager->CurrentLevel() : nullptr),
        engine::Log::Count(engine::LogLevel::Error) + engine::Log::Count(engine::LogLevel::Exception),
        engine::Log::Count(engine::LogLevel::Warning));
    return line;
}

} // namespace Game::Headless
