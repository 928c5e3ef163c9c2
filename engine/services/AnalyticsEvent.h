#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class AnalyticsEventType { LevelStarted, LevelCompleted, LevelFailed };

struct AnalyticsEvent {
    AnalyticsEventType type = AnalyticsEventType::LevelStarted;
    int level = 0;          // the level number shown to the player
    int64_t unixTimeMs = 0; // wall-clock time of sending

    bool operator==(const AnalyticsEvent&) const = default;
};

// "level_started", "level_completed", "level_failed".
std::string_view AnalyticsEventName(AnalyticsEventType type);

} // namespace engine
