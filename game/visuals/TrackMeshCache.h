#pragma once

#include "engine/core/RuntimeServices.h"
#include "engine/path/SplineCurve.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace Game::Visuals {

// The road meshes built for a track, kept for the run: a level played again (a retry after a fail,
// a restart) shows the road it had without sampling the curve and building the meshes again. A
// mesh never changes once built, so the levels that show one share it.
class TrackMeshCache final : public engine::RuntimeService {
public:
    // What a road's meshes follow from: the curve (in the road's own space) and the authored sizes.
    struct Shape {
        engine::SplineCurve curve;
        float width = 0.0f;
        float kerbWidth = 0.0f;
        float stripeLength = 0.0f;
    };
    struct Meshes {
        std::shared_ptr<const engine::Mesh> road;
        std::shared_ptr<const engine::Mesh> kerb;
        std::shared_ptr<const engine::Mesh> stripe;
    };

    // Roads no level shows any more are dropped past this many.
    static constexpr size_t IdleCapacity = 4;

    // The run's cache (made on first use, gone when the runtime resets).
    static TrackMeshCache& Get();

    // The meshes kept for this shape, or null.
    const Meshes* Find(const Shape& shape) const;
    void Keep(Shape shape, Meshes meshes);

    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        Shape shape;
        Meshes meshes;
        bool Idle() const;
    };
    std::vector<Entry> _entries;
};

} // namespace Game::Visuals
