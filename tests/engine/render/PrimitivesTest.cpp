#include "engine/render/Primitives.h"
#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

using engine::Mesh;
using engine::Primitives;
using engine::PrimitiveType;
using engine::Vector3;

struct ShapeCase {
    PrimitiveType type;
    const char* name;
    Vector3 size;
};

class PrimitivesTest : public rendertest::RenderFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PrimitivesTest, HasTheConventionalSizeAndFacesOutwards) {
    const ShapeCase& shape = GetParam();
    const std::shared_ptr<const Mesh> mesh = Primitives::Get(shape.type);
    ASSERT_GT(mesh->TriangleCount(), 0);
    const Vector3 size = mesh->Bounds().Size();
    EXPECT_NEAR(size.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(size.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(size.z, shape.size.z, 1e-3f);

    // Every triangle's winding agrees with its normal (cross of the edges points the same way),
    // and on these convex shapes the normal points away from the centre.
    const auto& vertices = mesh->Vertices();
    const auto& indices = mesh->Indices();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const auto& a = vertices[indices[i]];
        const auto& b = vertices[indices[i + 1]];
        const auto& c = vertices[indices[i + 2]];
        const Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_NEAR(a.normal.Magnitude(), 1.0f, 1e-4f);
        ASSERT_GT(Vector3::Dot(cross, a.normal), 0.0f) << shape.name << " triangle " << i / 3;
        const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (shape.type != PrimitiveType::Plane && shape.type != PrimitiveType::Quad) {
            ASSERT_GT(Vector3::Dot(centroid - mesh->Bounds().center, a.normal), 0.0f) << shape.name;
        }
    }
}

// A shape is marked closed exactly when it is one: every edge of its triangles (by position; the
// degenerate ones at a pole aside) is met once more, the other way round, by a neighbour. The
// shadow map draws only the front faces of closed meshes, so a wrong mark would lose shadows.
TEST_P(PrimitivesTest, IsMarkedClosedExactlyWhenItsEdgesPairUp) {
    const ShapeCase& shape = GetParam();
    const std::shared_ptr<const Mesh> mesh = Primitives::Get(shape.type);
    const auto key = [](const Vector3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Point = decltype(key(Vector3{}));
    std::map<std::pair<Point, Point>, int> edges;
    const auto& vertices = mesh->Vertices();
    const auto& indices = mesh->Indices();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Point corners[3] = {key(vertices[indices[i]].position), key(vertices[indices[i + 1]].position),
                                  key(vertices[indices[i + 2]].position)};
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            ++edges[{corners[k], corners[(k + 1) % 3]}];
        }
    }
    bool paired = true;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        paired = paired && count == 1 && back != edges.end() && back->second == 1;
    }
    EXPECT_EQ(mesh->Closed(), paired) << shape.name;
    EXPECT_EQ(Primitives::Build(shape.type, 7)->Closed(), mesh->Closed()) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitivesTest,
                         ::testing::Values(ShapeCase{PrimitiveType::Cube, "cube", {1.0f, 1.0f, 1.0f}},
                                           ShapeCase{PrimitiveType::Sphere, "sphere", {1.0f, 1.0f, 1.0f}},
                                           ShapeCase{PrimitiveType::Capsule, "capsule", {1.0f, 2.0f, 1.0f}},
                                           ShapeCase{PrimitiveType::Cylinder, "cylinder", {1.0f, 2.0f, 1.0f}},
                                           ShapeCase{PrimitiveType::Plane, "plane", {10.0f, 0.0f, 10.0f}},
                                           ShapeCase{PrimitiveType::Quad, "quad", {1.0f, 1.0f, 0.0f}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrimitivesTest, FlatFacesForTheLowPolyLook) {
    // Neighbouring faces never share a vertex, so each face keeps its own normal.
    const auto mesh = Primitives::Get(PrimitiveType::Sphere);
    EXPECT_EQ(mesh->Vertices().size(), mesh->Indices().size());
    EXPECT_EQ(Primitives::Get(PrimitiveType::Sphere), mesh) << "one shared mesh per shape";
    EXPECT_NE(Primitives::Build(PrimitiveType::Sphere), mesh);
    EXPECT_EQ(Primitives::Get(PrimitiveType::Plane)->Vertices().front().normal, Vector3::Up());
    EXPECT_EQ(Primitives::Get(PrimitiveType::Quad)->Vertices().front().normal, Vector3::Back());
}

TEST(MeshTest, DropsTrianglesThatPointPastTheVerticesAndTracksChanges) {
    Mesh mesh({{{0, 0, 0}, {0, 0, -1}, {}}, {{1, 0, 0}, {0, 0, -1}, {}}, {{0, 1, 0}, {0, 0, -1}, {}}},
              {0, 2, 1, 0, 1, 7});
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.Bounds().center, (Vector3{0.5f, 0.5f, 0.0f}));
    const uint32_t version = mesh.Version();
    mesh.Append(mesh, {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(mesh.TriangleCount(), 2);
    EXPECT_NE(mesh.Version(), version);
    EXPECT_NEAR(mesh.Bounds().Max().x, 2.0f, 1e-6f);
    EXPECT_NEAR(mesh.Bounds().Max().z, 2.0f, 1e-6f);
}

// New geometry opens a mesh again; solids appended to an empty or closed mesh keep it closed unless
// a scale turns them inside out, and a sheet opens it.
TEST(MeshTest, ClosedOnlyWhileEveryPartIsASolid) {
    const auto cube = Primitives::Build(PrimitiveType::Cube);
    Mesh composed;
    composed.Append(*cube, {0, 0, 0});
    EXPECT_TRUE(composed.Closed());
    composed.Append(*cube, {2, 0, 0}, {1.0f, 3.0f, 1.0f});
    EXPECT_TRUE(composed.Closed());
    Mesh mirrored;
    mirrored.Append(*cube, {0, 0, 0}, {-1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(mirrored.Closed());
    composed.Append(*Primitives::Get(PrimitiveType::Quad), {0, 2, 0});
    EXPECT_FALSE(composed.Closed());
    cube->Set(cube->Vertices(), cube->Indices());
    EXPECT_FALSE(cube->Closed()) << "whatever the new geometry, it is not known to be closed";
}

// A vertex that is not a number, first or later, leaves the bounds to the others.
TEST(MeshTest, BoundsSkipVerticesThatAreNotNumbers) {
    const float nan = std::nanf("");
    Mesh mesh({{{nan, 0, nan}, {}, {}}, {{-1, 2, 3}, {}, {}}, {{4, nan, -5}, {}, {}}, {{0, -6, 0}, {}, {}}},
              {});
    EXPECT_EQ(mesh.Bounds().Min(), (Vector3{-1.0f, -6.0f, -5.0f}));
    EXPECT_EQ(mesh.Bounds().Max(), (Vector3{4.0f, 2.0f, 3.0f}));
}

} // namespace
