/*
 * Gives each analytics event type its fixed text name; a value outside the enumerators falls past
 * the switch to "unknown".
 */
#include "engine/services/AnalyticsEvent.h"

namespace engine {

std::string_view AnalyticsEventName(AnalyticsEventType type) {
    switch (type) {
    case AnalyticsEventType::LevelStarted:
        return "level_started";
    case AnalyticsEventType::LevelCompleted:
        return "level_completed";
    case AnalyticsEventType::LevelFailed:
        return "level_failed";
    }
    return "unknown";
}

} // namespace engine
