/*
 * Keeps the newest log lines in a ring and tells listeners when the console window should open or
 * close. Lines arrive through a log sink that lives as long as this object.
 */
#include "engine/services/LogConsole.h"

namespace engine {

// A capacity of 0 becomes 1, because slots are found modulo the capacity.
LogConsole::LogConsole(size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {
    _lines.reserve(_capacity);
    // The sink holds this object's address, so the destructor has to remove it and the class
    // cannot be copied.
    _sink = Log::AddSink([this](const LogEntry& entry) { Add(entry.level, entry.source, entry.message); });
}

LogConsole::~LogConsole() {
    Log::RemoveSink(_sink);
}

int LogConsole::CountAt(LogLevel level) const {
    int count = 0;
    for (size_t i = 0; i < _count; ++i) {
        count += Line(i).level == level ? 1 : 0;
    }
    return count;
}

void LogConsole::Add(LogLevel level, std::string_view source, std::string_view message) {
    ++_total;
    size_t slot = 0;
    if (_count < _capacity) {
        slot = (_first + _count) % _capacity;
        ++_count;
        // Slots are created only until the ring first fills; after a Clear the existing ones are
        // used again.
        if (_lines.size() < _capacity) {
            _lines.emplace_back();
        }
    } else {
        // When full, the oldest line is overwritten and the start moves on: with capacity 3, the
        // fourth line lands in slot 0 and the oldest is then in slot 1.
        slot = _first;
        _first = (_first + 1) % _capacity;
    }
    // Reusing the slot's strings keeps a full console from allocating for every line.
    LogConsoleLine& line = _lines[slot];
    line.level = level;
    line.source.assign(source);
    line.message.assign(message);
}

void LogConsole::Clear() {
    _first = 0;
    _count = 0;
    _total = 0;
}

void LogConsole::Show() {
    _shown = true;
    Notify();
}

void LogConsole::Hide() {
    if (_shown) {
        _shown = false;
        Notify();
    }
}

int LogConsole::AddVisibilityListener(VisibilityListener listener) {
    const int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void LogConsole::RemoveVisibilityListener(int id) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        if (it->first == id) {
            _listeners.erase(it);
            return;
        }
    }
}

void LogConsole::Notify() {
    // A listener may add or remove listeners; walk a copy.
    const std::vector<std::pair<int, VisibilityListener>> listeners = _listeners;
    // A listener removed during the walk is still called this round, and one added waits for the
    // next.
    for (const auto& entry : listeners) {
        entry.second(_shown);
    }
}

} // namespace engine
