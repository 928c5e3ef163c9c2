/*
 * Keeps callbacks sorted by phase and then order, and runs those of one phase on request. While a
 * Run is active the list keeps its length and positions: additions wait in _added and removals
 * only set a mark. The outermost Run applies both when it finishes.
 */
#include "engine/core/FrameSystems.h"

#include <algorithm>

namespace engine {

FrameSystems::SystemId FrameSystems::Add(FramePhase phase, int order, std::function<void()> system) {
    const SystemId id = _nextId++;
    Entry entry{id, phase, order, std::move(system)};
    if (_running > 0) {
        // A system may add another while the list is walked: it joins after the walk.
        _added.push_back(std::move(entry));
        return id;
    }
    Insert(std::move(entry));
    return id;
}

void FrameSystems::Insert(Entry entry) {
    const auto at =
        std::upper_bound(_systems.begin(), _systems.end(), entry, [](const auto& a, const auto& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    _systems.insert(at, std::move(entry));
}

void FrameSystems::Remove(SystemId id) {
    // A system still waiting to join can be dropped at once, since no walk covers _added.
    _added.erase(std::remove_if(_added.begin(), _added.end(), [id](const auto& s) { return s.id == id; }),
                 _added.end());
    if (_running > 0) {
        for (Entry& entry : _systems) {
            if (entry.id == id) {
                // Erasing here would shift entries under the walk and could destroy the callback
                // that is running.
                entry.removed = true;
            }
        }
        return;
    }
    _systems.erase(
        std::remove_if(_systems.begin(), _systems.end(), [id](const auto& s) { return s.id == id; }),
        _systems.end());
}

void FrameSystems::Run(FramePhase phase) {
    // A count rather than a flag, because a system may itself call Run; only the outermost call
    // tidies up.
    ++_running;
    for (size_t i = 0; i < _systems.size(); ++i) {
        if (_systems[i].phase == phase && !_systems[i].removed) {
            _systems[i].run();
        }
    }
    if (--_running > 0) {
        return;
    }
    if (std::any_of(_systems.begin(), _systems.end(), [](const auto& s) { return s.removed; })) {
        _systems.erase(
            std::remove_if(_systems.begin(), _systems.end(), [](const auto& s) { return s.removed; }),
            _systems.end());
    }
    if (!_added.empty()) {
        std::vector<Entry> added;
        added.swap(_added);
        for (Entry& entry : added) {
            Insert(std::move(entry));
        }
    }
}

// Empties both lists at once, without the deferral Remove uses, so call it only while no Run is
// active. Ids keep counting up afterwards.
void FrameSystems::Clear() {
    _systems.clear();
    _added.clear();
}

} // namespace engine
