/*
 * Generates the six stock meshes and keeps one shared copy of each. The rounded shapes are
 * described as a profile of radius and height, which is swept around the y axis into flat-shaded
 * triangles; the cube and the sheets are laid out corner by corner. A shared request looks in the
 * runtime's cache and builds only when the slot is empty, while a direct build makes a new mesh
 * each time. Triangles are wound so that the cross product of their first two edges points along
 * the outward normal, and new shapes have to keep to that.
 */
#include "engine/render/Primitives.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Indexed by the numeric value of PrimitiveType, so the array length must grow along with the
// enum.
struct PrimitiveCache final : RuntimeService {
    std::array<std::shared_ptr<const Mesh>, 6> meshes;
};

struct ProfilePoint {
    float radius;
    float y;
};

// Emits one triangle with its own face normal, so neighbouring faces do not blend.
void AddFlatTriangle(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, const MeshVertex& a,
                     const MeshVertex& b, const MeshVertex& c) {
    // The cross product's length is twice the triangle's area, so the test on its square also
    // protects Normalized from a near-zero vector.
    const Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position);
    if (normal.SqrMagnitude() < 1e-12f) {
        return; // a pole's degenerate triangle
    }
    const Vector3 unit = normal.Normalized();
    const auto base = static_cast<uint32_t>(vertices.size());
    // The corners are copied rather than shared: each triangle adds three vertices and three
    // consecutive indices, which lets it keep its own normal.
    for (const MeshVertex* vertex : {&a, &b, &c}) {
        MeshVertex flat = *vertex;
        flat.normal = unit;
        vertices.push_back(flat);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Turns a profile (radius at height, from bottom to top) around the y axis.
std::shared_ptr<Mesh> Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float length = 0.0f;
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i) {
        length += std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
        // Distance along the profile becomes v, so the texture is spread by surface length and not
        // by ring number. The cylinder's steps are 0.5, 2 and 0.5, giving v of 0, 1/6, 5/6 and 1.
        along[i] = length;
    }
    auto point = [&](size_t ring, int segment) {
        const float angle = static_cast<float>(segment) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        const ProfilePoint& p = profile[ring];
        MeshVertex vertex;
        vertex.position = {std::cos(angle) * p.radius, p.y, std::sin(angle) * p.radius};
        vertex.uv = {static_cast<float>(segment) / static_cast<float>(segments),
                     length > 0.0f ? along[ring] / length : 0.0f};
        return vertex;
    };
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const MeshVertex a = point(ring, segment);
            // The last segment asks for segment + 1 == segments, which lands back at the start but
            // with u = 1. Wrapping the number to 0 would squeeze the whole texture backwards into
            // that last strip.
            const MeshVertex b = point(ring, segment + 1);
            const MeshVertex c = point(ring + 1, segment + 1);
            const MeshVertex d = point(ring + 1, segment);
            // Angles grow from +x towards +z, so a-d-c then a-c-b faces outwards.
            AddFlatTriangle(vertices, indices, a, d, c);
            AddFlatTriangle(vertices, indices, a, c, b);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Returns steps + 1 points with both ends included, so steps must be at least 1. Angles are
// measured from the horizontal: -90 is the bottom pole, 0 the widest ring and 90 the top pole.
std::vector<ProfilePoint> Arc(float centerY, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float angle = (fromDegrees + (toDegrees - fromDegrees) * t) * Mathf::Deg2Rad;
        points.push_back({std::cos(angle) * radius, centerY + std::sin(angle) * radius});
    }
    // The cosine of 90 degrees is not exactly 0 in floats. Snapping the ends puts a pole's points
    // in one place on the axis.
    points.front().radius = std::fabs(points.front().radius) < 1e-5f ? 0.0f : points.front().radius;
    points.back().radius = std::fabs(points.back().radius) < 1e-5f ? 0.0f : points.back().radius;
    return points;
}

// Uses 24 vertices, four to a face, because a cube corner needs a different normal and uv on each
// of its three faces.
std::shared_ptr<Mesh> BuildCube() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Each face: its normal and the right and up directions of a viewer looking at it from outside.
    struct Face {
        Vector3 normal, right, up;
    };
    // For each row, up x right equals the normal. A new or edited row must keep this, or its face
    // turns inside out.
    const std::array<Face, 6> faces{{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    }};
    for (const Face& face : faces) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const std::array<Vector2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        for (const Vector2& corner : corners) {
            MeshVertex vertex;
            // Corner (0, 0) of the first face gives (0, 0, -0.5) - (0.5, 0, 0) - (0, 0.5, 0), that
            // is (-0.5, -0.5, -0.5).
            vertex.position =
                face.normal * 0.5f + face.right * (corner.x - 0.5f) + face.up * (corner.y - 0.5f);
            vertex.normal = face.normal;
            vertex.uv = corner;
            vertices.push_back(vertex);
        }
        // Corners 0, 3, 2 and 0, 2, 1 run clockwise for that viewer.
        indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// The directions must be unit length and satisfy up x right = normal, since the fixed index order
// assumes it. The sheet is centred on the origin and has one face, seen from the normal's side.
std::shared_ptr<Mesh> BuildPlane(float size, const Vector3& normal, const Vector3& right, const Vector3& up) {
    std::vector<MeshVertex> vertices;
    const std::array<Vector2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (const Vector2& corner : corners) {
        MeshVertex vertex;
        vertex.position = (right * (corner.x - 0.5f) + up * (corner.y - 0.5f)) * size;
        vertex.normal = normal;
        vertex.uv = corner;
        vertices.push_back(vertex);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>{0, 3, 2, 0, 2, 1});
}

std::shared_ptr<Mesh> BuildShape(PrimitiveType type, int segments) {
    // Three sides are the fewest that enclose a volume. Only the revolved shapes use this count.
    const int sides = segments < 3 ? 3 : segments;
    switch (type) {
    case PrimitiveType::Cube:
        return BuildCube();
    case PrimitiveType::Sphere:
        // An even number of steps puts a ring on the equator, so the sphere is exactly 1 across.
        return Revolve(Arc(0.0f, 0.5f, -90.0f, 90.0f, std::max(2, (sides / 2 + 1) & ~1)), sides);
    case PrimitiveType::Capsule: {
        // The two half arcs are centred at -0.5 and 0.5. Joining them leaves a gap from y = -0.5
        // to 0.5 at radius 0.5, which Revolve fills as the straight wall.
        std::vector<ProfilePoint> profile = Arc(-0.5f, 0.5f, -90.0f, 0.0f, sides / 4 + 1);
        const std::vector<ProfilePoint> top = Arc(0.5f, 0.5f, 0.0f, 90.0f, sides / 4 + 1);
        profile.insert(profile.end(), top.begin(), top.end());
        return Revolve(profile, sides);
    }
    case PrimitiveType::Cylinder:
        // The first and last steps are the flat caps, running out from the axis and back to it.
        return Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, sides);
    case PrimitiveType::Plane:
        return BuildPlane(10.0f, Vector3::Up(), Vector3::Right(), Vector3::Forward());
    case PrimitiveType::Quad:
        return BuildPlane(1.0f, Vector3::Back(), Vector3::Right(), Vector3::Up());
    }
    return BuildCube();
}

} // namespace

std::shared_ptr<Mesh> Primitives::Build(PrimitiveType type, int segments) {
    std::shared_ptr<Mesh> mesh = BuildShape(type, segments);
    // The plane and the quad are single sheets; the rest enclose their volume.
    if (type != PrimitiveType::Plane && type != PrimitiveType::Quad) {
        mesh->MarkClosed();
    }
    return mesh;
}

// Shapes are built on first request with Build's default segment count. The result is const
// because its users all share it; call Build for a mesh to modify.
std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type) {
    auto& slot = Runtime::Get().Service<PrimitiveCache>().meshes[static_cast<size_t>(type)];
    if (!slot) {
        slot = Build(type);
    }
    return slot;
}

} // namespace engine
