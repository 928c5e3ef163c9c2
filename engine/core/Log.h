#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string_view source; // the writer's full type name, may be empty
    std::string_view message;
};

// The engine log. Every line goes to each sink; the console sink is on unless switched off.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Info(std::string_view source, std::string_view message);
    static void Warning(std::string_view source, std::string_view message);
    static void Error(std::string_view source, std::string_view message);
    static void Exception(std::string_view source, std::string_view message);
    static void Write(LogLevel level, std::string_view source, std::string_view message);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
    // Info lines go to standard output unless this is set; warnings and errors always go to
    // standard error. Hosts whose standard output carries data (a summary line) set it.
    static void SetConsoleToStandardError(bool enabled);

    // Lines written since start (or the last ResetCounts), by level.
    static int Count(LogLevel level);
    static void ResetCounts();

    static std::string_view LevelName(LogLevel level);
};

// Collects log lines for the lifetime of the object; tests assert on them.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string source;
        std::string message;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    int CountAt(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::SinkId _sink;
    bool _silenced;
};

} // namespace engine
