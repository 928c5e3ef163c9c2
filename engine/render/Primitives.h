#pragma once

#include <memory>

namespace engine {

class Mesh;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The stock shapes, flat-shaded for a clean low-poly look. Sizes follow the usual conventions:
// a 1-unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 across (along y),
// a 10 x 10 plane on the ground facing up, and a 1 x 1 quad facing -z (towards a camera looking +z).
class Primitives {
public:
    // One shared mesh per shape for the runtime's lifetime.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    // A fresh mesh that the caller may change.
    static std::shared_ptr<Mesh> Build(PrimitiveType type, int segments = 12);
};

} // namespace engine
