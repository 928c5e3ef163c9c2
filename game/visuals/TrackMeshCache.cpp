/*
 * Keeps finished road meshes in a list, oldest first, looked up by shape. Keep trims entries that
 * nobody else holds before it adds a new one.
 */
#include "game/visuals/TrackMeshCache.h"

#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Game::Visuals {

namespace {

// Exact float compares suit a key copied from the same authored fields.
bool Same(const TrackMeshCache::Shape& a, const TrackMeshCache::Shape& b) {
    return a.curve.SharesTableWith(b.curve) && a.width == b.width && a.kerbWidth == b.kerbWidth &&
           a.stripeLength == b.stripeLength;
}

// A count of one is the cache's own pointer. A missing mesh must not keep its entry busy.
bool HeldHereOnly(const std::shared_ptr<const engine::Mesh>& mesh) {
    return !mesh || mesh.use_count() == 1;
}

} // namespace

bool TrackMeshCache::Entry::Idle() const {
    return HeldHereOnly(meshes.road) && HeldHereOnly(meshes.kerb) && HeldHereOnly(meshes.stripe);
}

TrackMeshCache& TrackMeshCache::Get() {
    return engine::Runtime::Get().Service<TrackMeshCache>();
}

const TrackMeshCache::Meshes* TrackMeshCache::Find(const Shape& shape) const {
    for (const Entry& entry : _entries) {
        if (Same(entry.shape, shape)) {
            return &entry.meshes;
        }
    }
    return nullptr;
}

void TrackMeshCache::Keep(Shape shape, Meshes meshes) {
    // The oldest idle roads go first.
    size_t idle = static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.Idle(); }));
    // Trims to three idle entries, leaving room for the new one; entries still in use are skipped,
    // so the list can exceed four.
    for (auto it = _entries.begin(); it != _entries.end() && idle >= IdleCapacity;) {
        if (it->Idle()) {
            it = _entries.erase(it);
            --idle;
        } else {
            ++it;
        }
    }
    _entries.push_back({std::move(shape), std::move(meshes)});
}

} // namespace Game::Visuals
