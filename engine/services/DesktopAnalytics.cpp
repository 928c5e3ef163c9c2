/*
 * Buffers analytics events as JSON lines and appends them to a file in batches. Send adds to both
 * _events, which is kept for the object's whole life, and _waiting, which holds only text not yet
 * handed to the file. Update decides when to call Flush, and the destructor flushes what is left.
 * Intervals use the steady clock, so a change of the wall clock affects only the time stamps.
 */
#include "engine/services/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.DesktopAnalytics";

std::string IsoTime(int64_t unixTimeMs) {
    // Whole seconds go to the calendar and the rest to the fraction: 1500 ms is second 1 and
    // ".500".
    const std::time_t seconds = static_cast<std::time_t>(unixTimeMs / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // Room for any int in every field, which the compiler cannot rule out.
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(unixTimeMs % 1000));
    return text;
}

std::chrono::steady_clock::duration Seconds(float seconds) {
    // Negative and NaN values become zero, which makes each Update with waiting text flush.
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(seconds > 0.0f ? seconds : 0.0f));
}

} // namespace

DesktopAnalytics::DesktopAnalytics(std::string filePath)
    : _path(std::move(filePath)), _flushInterval(Seconds(DefaultFlushInterval)), _lastFlush(Clock::now()) {}

DesktopAnalytics::~DesktopAnalytics() {
    Flush();
}

void DesktopAnalytics::Send(AnalyticsEventType type, int level) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const AnalyticsEvent event{type, level,
                               std::chrono::duration_cast<std::chrono::milliseconds>(now).count()};
    _events.push_back(event);
    _waiting += Line(event);
    _waiting += '\n';
}

void DesktopAnalytics::Update() {
    if (_waiting.empty()) {
        return;
    }
    if (_waiting.size() >= FlushAtBytes || Clock::now() - _lastFlush >= _flushInterval) {
        Flush();
    }
}

void DesktopAnalytics::Flush() {
    // Set even when nothing is waiting or the write fails, so the interval counts from the last
    // attempt.
    _lastFlush = Clock::now();
    if (_waiting.empty()) {
        return;
    }
    FileWriteResult result = FileLayer::CreateDirectories(FileLayer::ParentDirectory(_path));
    // Done once, on the first flush whose directory is ready, since the waiting text itself ends
    // in a line break.
    if (result.ok && !_checkedFileEnd) {
        // A run killed in the middle of a write leaves a partial last line; start on a fresh one.
        const std::optional<char> last = FileLayer::LastByte(_path);
        if (last && *last != '\n') {
            _waiting.insert(_waiting.begin(), '\n');
        }
        _checkedFileEnd = true;
    }
    if (result.ok) {
        result = FileLayer::AppendToFile(_path, _waiting);
    }
    // Warns only on the first of several failures in a row; a successful write arms the warning
    // again.
    if (!result.ok && !_failing) {
        Log::Warning(LogSource, "Analytics events could not be written and are dropped: " + result.error);
    }
    _failing = !result.ok;
    _waiting.clear(); // send and forget: nothing is retried
}

void DesktopAnalytics::SetFlushInterval(float seconds) {
    _flushInterval = Seconds(seconds);
}

// Nothing needs escaping here: the names are fixed words, and the rest is numbers and a formatted
// time.
std::string DesktopAnalytics::Line(const AnalyticsEvent& event) {
    std::string line = "{\"event\":\"";
    line += AnalyticsEventName(event.type);
    line += "\",\"level\":";
    line += std::to_string(event.level);
    line += ",\"time\":\"";
    line += IsoTime(event.unixTimeMs);
    line += "\"}";
    return line;
}

} // namespace engine
