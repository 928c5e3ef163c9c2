/*
 * Sends each message to a per-level counter, to the console if its settings allow, and then to
 * every registered sink. All of this state sits in one shared registry. LogCapture builds on it:
 * it registers a sink that stores messages for later queries and can mute the console while it
 * exists.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogRegistry {
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
    bool infoToStandardError = false;
    // One counter per level, indexed by the level's numeric value.
    std::array<int, 4> counts{};
    int silencers = 0;
};

// The function-local static is built on first use, so logging works even from initializers of
// other static objects.
LogRegistry& Registry() {
    static LogRegistry registry;
    return registry;
}

} // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view source, std::string_view message) {
    LogRegistry& registry = Registry();
    // Counted before the console checks, so muted or filtered messages still show up in Count.
    ++registry.counts[static_cast<size_t>(level)];
    const LogEntry entry{level, source, message};
    if (registry.console && registry.silencers == 0 && level >= registry.consoleMinimum) {
        std::FILE* stream = level == LogLevel::Info && !registry.infoToStandardError ? stdout : stderr;
        if (source.empty()) {
            // The views need not end in a null character, so their lengths are passed explicitly.
            // LevelName returns literals, which do end in one.
            std::fprintf(stream, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(message.size()),
                         message.data());
        } else {
            std::fprintf(stream, "[%s] %.*s: %.*s\n", LevelName(level).data(),
                         static_cast<int>(source.size()), source.data(), static_cast<int>(message.size()),
                         message.data());
        }
    }
    // A sink may add or remove sinks; walk a stable count.
    for (size_t i = 0; i < registry.sinks.size(); ++i) {
        // Copied so the callable stays alive while it runs, even if it removes itself or adds a
        // sink that makes the vector reallocate.
        const Log::Sink sink = registry.sinks[i].second;
        sink(entry);
    }
}

void Log::Info(std::string_view source, std::string_view message) {
    Write(LogLevel::Info, source, message);
}
void Log::Warning(std::string_view source, std::string_view message) {
    Write(LogLevel::Warning, source, message);
}
void Log::Error(std::string_view source, std::string_view message) {
    Write(LogLevel::Error, source, message);
}
void Log::Exception(std::string_view source, std::string_view message) {
    Write(LogLevel::Exception, source, message);
}

// Ids count upward and are not reused after removal, so an old id can't remove a newer sink.
Log::SinkId Log::AddSink(Sink sink) {
    LogRegistry& registry = Registry();
    const SinkId id = registry.nextId++;
    registry.sinks.emplace_back(id, std::move(sink));
    return id;
}

// An unknown id is ignored.
void Log::RemoveSink(SinkId id) {
    auto& sinks = Registry().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    Registry().console = enabled;
}
void Log::SetConsoleMinimumLevel(LogLevel level) {
    Registry().consoleMinimum = level;
}

void Log::SetConsoleToStandardError(bool enabled) {
    Registry().infoToStandardError = enabled;
}
int Log::Count(LogLevel level) {
    return Registry().counts[static_cast<size_t>(level)];
}
void Log::ResetCounts() {
    Registry().counts = {};
}

// Silencing is counted, so with two nested silent captures the console stays muted until both are
// gone. Sinks still receive everything.
LogCapture::LogCapture(bool silenceConsole) : _silenced(silenceConsole) {
    if (_silenced) {
        ++Registry().silencers;
    }
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    _sink = Log::AddSink([this](const LogEntry& entry) {
        // The entry only views the caller's text, so the strings are copied to outlast the call.
        _lines.push_back({entry.level, std::string(entry.source), std::string(entry.message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (_silenced) {
        --Registry().silencers;
    }
}

int LogCapture::CountAt(LogLevel level) const {
    int count = 0;
    for (const Line& line : _lines) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

// Matches a case-sensitive substring of the message, not the source; an empty text matches any
// line of that level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Line& line : _lines) {
        if (line.level == level && line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
