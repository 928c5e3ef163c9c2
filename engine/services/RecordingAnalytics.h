#pragma once

#include "engine/services/IAnalytics.h"

#include <vector>

namespace engine {

// Test double: keeps the events in memory and writes nothing.
class RecordingAnalytics final : public IAnalytics {
public:
    void Send(AnalyticsEventType type, int level) override { _events.push_back({type, level, 0}); }
    const std::vector<AnalyticsEvent>& Events() const override { return _events; }
    void Update() override {}
    void Flush() override {}
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

} // namespace engine
