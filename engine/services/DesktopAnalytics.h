#pragma once

#include "engine/services/IAnalytics.h"

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Analytics on the desktop: each event becomes one JSON line appended to analytics.jsonl in the
// data directory. Lines wait in memory and are appended at most once per interval (or when the
// buffer grows large), without flushing to disk, so a frame never waits on the file.
class DesktopAnalytics final : public IAnalytics {
public:
    explicit DesktopAnalytics(std::string filePath);
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void Send(AnalyticsEventType type, int level) override;
    const std::vector<AnalyticsEvent>& Events() const override { return _events; }
    void Update() override;
    void Flush() override;

    void SetFlushInterval(float seconds);
    size_t WaitingBytes() const { return _waiting.size(); }
    const std::string& FilePath() const { return _path; }

    // {"event":"level_started","level":3,"time":"2024-06-11T10:15:30.123Z"}
    static std::string Line(const AnalyticsEvent& event);

    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr float DefaultFlushInterval = 2.0f;
    static constexpr size_t FlushAtBytes = 64u * 1024u;

private:
    using Clock = std::chrono::steady_clock;

    std::string _path;
    std::vector<AnalyticsEvent> _events;
    std::string _waiting;
    Clock::duration _flushInterval;
    Clock::time_point _lastFlush;
    bool _checkedFileEnd = false;
    bool _failing = false;
};

} // namespace engine
