#pragma once

#include "engine/core/Vector3.h"
#include "engine/storage/ValueStore.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's structured save data: ints, int lists and 3D vectors by key. Every change is
// persisted on its own: the first change after a quiet spell is written at once, and a burst of
// changes (money ticking up during a run) is gathered into one write per interval, finished by
// Update, Save or the destructor.
class SaveStore {
public:
    // Memory only: nothing is read or written.
    SaveStore() = default;
    explicit SaveStore(std::string filePath);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::vector<int> GetIntList(std::string_view key, const std::vector<int>& defaultValue = {}) const;
    Vector3 GetVector3(std::string_view key, const Vector3& defaultValue = Vector3::Zero()) const;

    void SetInt(std::string_view key, int value);
    void SetIntList(std::string_view key, const std::vector<int>& value);
    void SetVector3(std::string_view key, const Vector3& value);

    bool HasKey(std::string_view key) const { return _values.HasKey(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes waiting changes now; false (with an error logged) when that failed.
    bool Save();

    // While one lives, changes wait; when the outermost ends they are written in one save, so
    // values that belong together (a purchase's new slot and its price) reach the file together.
    class Batch {
    public:
        explicit Batch(SaveStore& store) : _store(store) { ++_store._batchDepth; }
        ~Batch() {
            if (--_store._batchDepth == 0) {
                _store.Save();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveStore& _store;
    };
    // Called once a frame: writes waiting changes once the write interval has passed.
    void Update();
    // The shortest time between two writes; 0 writes every change at once.
    void SetWriteInterval(float seconds);

    bool HasUnsavedChanges() const { return _values.HasUnsavedChanges(); }
    bool IsPersistent() const { return _values.IsPersistent(); }
    const std::string& FilePath() const { return _values.FilePath(); }
    const StoreValues& Values() const { return _values.Values(); }

    static constexpr float DefaultWriteInterval = 1.0f;

private:
    using Clock = std::chrono::steady_clock;

    ValueStore _values;
    int _batchDepth = 0;
    Clock::duration _writeInterval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(DefaultWriteInterval));
    Clock::time_point _lastWrite = Clock::time_point::min();
};

} // namespace engine
