#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct LogConsoleLine {
    LogLevel level = LogLevel::Info;
    std::string source;
    std::string message;
};

// The in-game log console's model: the last lines of the engine log with their levels, and
// whether the console window should be open. The UI draws the window and listens for Show.
class LogConsole {
public:
    static constexpr size_t DefaultCapacity = 300;
    using VisibilityListener = std::function<void(bool shown)>;

    // Starts listening to the engine log.
    explicit LogConsole(size_t capacity = DefaultCapacity);
    ~LogConsole();
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    size_t Capacity() const { return _capacity; }
    size_t LineCount() const { return _count; }
    // Index 0 is the oldest line kept.
    const LogConsoleLine& Line(size_t index) const { return _lines[(_first + index) % _capacity]; }
    int CountAt(LogLevel level) const;
    // Lines seen since start or the last Clear, kept or not.
    uint64_t TotalLines() const { return _total; }
    void Add(LogLevel level, std::string_view source, std::string_view message);
    void Clear();

    // Asks the UI to open the console window; listeners hear it even when it is already open.
    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    int AddVisibilityListener(VisibilityListener listener);
    void RemoveVisibilityListener(int id);

private:
    void Notify();

    size_t _capacity;
    std::vector<LogConsoleLine> _lines;
    size_t _first = 0;
    size_t _count = 0;
    uint64_t _total = 0;
    bool _shown = false;
    std::vector<std::pair<int, VisibilityListener>> _listeners;
    int _nextListenerId = 1;
    Log::SinkId _sink;
};

} // namespace engine
