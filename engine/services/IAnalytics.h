#pragma once

#include "engine/services/AnalyticsEvent.h"

#include <vector>

namespace engine {

// Analytics: send and forget. Sending only records the event; any writing happens later, in
// Update or Flush, so a send never waits on a disk or a network.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void Send(AnalyticsEventType type, int level) = 0;
    // Every event sent in this run, oldest first.
    virtual const std::vector<AnalyticsEvent>& Events() const = 0;
    // Called once a frame: passes waiting events on when they are due.
    virtual void Update() = 0;
    // Passes every waiting event on now (at shutdown, or when the game saves).
    virtual void Flush() = 0;

    void LevelStarted(int level) { Send(AnalyticsEventType::LevelStarted, level); }
    void LevelCompleted(int level) { Send(AnalyticsEventType::LevelCompleted, level); }
    void LevelFailed(int level) { Send(AnalyticsEventType::LevelFailed, level); }
};

} // namespace engine
