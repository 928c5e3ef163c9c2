/*
 * Keeps typed save values under string keys and limits how often they go to disk. Each change is
 * stored in `_values` and followed by Update, which writes only outside a batch, with unsaved
 * changes and once the interval has passed. A change that comes too early waits for a later
 * Update, an explicit Save or the destructor.
 */
#include "engine/storage/SaveStore.h"

#include <utility>

namespace engine {

SaveStore::SaveStore(std::string filePath) : _values(std::move(filePath), "Save data") {}

SaveStore::~SaveStore() {
    Save();
}

int SaveStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = _values.Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

std::vector<int> SaveStore::GetIntList(std::string_view key, const std::vector<int>& defaultValue) const {
    const std::vector<int>* value = _values.Find<std::vector<int>>(key);
    return value != nullptr ? *value : defaultValue;
}

Vector3 SaveStore::GetVector3(std::string_view key, const Vector3& defaultValue) const {
    const Vector3* value = _values.Find<Vector3>(key);
    return value != nullptr ? *value : defaultValue;
}

void SaveStore::SetInt(std::string_view key, int value) {
    _values.Assign(key, value);
    Update();
}

void SaveStore::SetIntList(std::string_view key, const std::vector<int>& value) {
    _values.Assign(key, value);
    Update();
}

void SaveStore::SetVector3(std::string_view key, const Vector3& value) {
    _values.Assign(key, value);
    Update();
}

void SaveStore::DeleteKey(std::string_view key) {
    _values.DeleteKey(key);
    Update();
}

void SaveStore::DeleteAll() {
    _values.DeleteAll();
    Update();
}

bool SaveStore::Save() {
    if (!_values.HasUnsavedChanges()) {
        return true;
    }
    // Set before the write and whatever its outcome, so the interval also spaces out attempts
    // after a failure.
    _lastWrite = Clock::now();
    return _values.Save();
}

void SaveStore::Update() {
    if (_batchDepth > 0 || !_values.HasUnsavedChanges()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // The minimum time means no write yet and is tested first, because subtracting it could
    // overflow. With a 5 second interval, a change 2 seconds after a write stays in memory.
    if (_lastWrite == Clock::time_point::min() || now - _lastWrite >= _writeInterval) {
        Save();
    }
}

void SaveStore::SetWriteInterval(float seconds) {
    // Negative values and NaN fail the comparison and become 0, which removes the wait.
    _writeInterval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(seconds > 0.0f ? seconds : 0.0f));
}

} // namespace engine
