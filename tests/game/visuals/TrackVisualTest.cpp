/*
 * Builds a road object from control points and checks the meshes it ends up with. Track sets up a
 * spline and a TrackVisual and steps the runtime once. MeshOf then looks up a named child, such as
 * "Road", and returns its renderer's mesh. Geometry is compared with the spline itself, while
 * sharing is checked by comparing mesh pointers. TrackMeshCache is reached through Get, and the
 * tests judge it by its count and by which pointers come back.
 */
#include "game/visuals/TrackVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/visuals/TrackMeshCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using Game::Visuals::TrackMeshCache;
using Game::Visuals::TrackVisual;

const std::vector<Vector3> Bend{{0, 0, 0}, {0, 0, 20}, {6, 0, 40}, {6, 0, 60}};

class TrackVisualTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A track object with its road, started.
    static engine::GameObject& Track(const std::vector<Vector3>& points, float width = 8.0f) {
        // The object is created inactive and switched on only after points, spline and width are
        // set, so the road starts with its final shape.
        engine::GameObject* object = engine::GameObject::Create("Track", nullptr, false);
        object->AddComponent<engine::Spline>()->SetPoints(points);
        auto* road = object->AddComponent<TrackVisual>();
        road->spline = object->GetComponent<engine::Spline>();
        road->width = width;
        object->SetActive(true);
        engine::Runtime::Get().Step(0.016f);
        return *object;
    }
    static std::shared_ptr<const engine::Mesh> MeshOf(const engine::GameObject& track, const char* part) {
        const engine::Transform* found = track.GetTransform().Find(part);
        // A missing child or renderer gives null, which is why callers assert on the result before
        // reading vertices.
        const auto* renderer =
            found != nullptr ? found->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer != nullptr ? renderer->GetMesh() : nullptr;
    }
    static void Remove(engine::GameObject& track) {
        engine::Object::Destroy(&track);
        engine::Runtime::Get().Step(0.016f);
    }
};

// The road lies along the curve: a quad per unit, both edges half the width from the centre line,
// kerb and stripes alternating every two units.
TEST_F(TrackVisualTest, TheRoadFollowsTheCurveAtItsWidth) {
    engine::GameObject& track = Track(Bend, 8.0f);
    const engine::Spline& spline = *track.GetComponent<engine::Spline>();
    const auto road = MeshOf(track, "Road");
    ASSERT_NE(road, nullptr);
    // A partial last unit still gets a quad: a length of 60.5 would give 61 quads and 244
    // vertices.
    const size_t quads = static_cast<size_t>(std::ceil(spline.Length()));
    ASSERT_EQ(road->Vertices().size(), 4 * quads);
    for (size_t quad = 0; quad < quads; quad += 7) {
        const engine::SplineSample at = spline.Evaluate(static_cast<float>(quad));
        // Each quad owns four vertices, the first two being the edge at its start, so quad 7
        // begins at vertex 28, seven units along.
        const Vector3 left = road->Vertices()[4 * quad].position;
        const Vector3 right = road->Vertices()[4 * quad + 1].position;
        EXPECT_NEAR(Vector3::Distance(left, right), 8.0f, 1e-3f) << "quad " << quad;
        EXPECT_NEAR(Vector3::Distance((left + right) * 0.5f, at.position + Vector3{0, 0.02f, 0}), 0.0f,
                    2e-3f);
        EXPECT_NEAR(Vector3::Dot(right - left, at.tangent), 0.0f, 1e-3f);
    }
    const auto kerb = MeshOf(track, "Kerb");
    const auto stripe = MeshOf(track, "Stripe");
    ASSERT_NE(kerb, nullptr);
    ASSERT_NE(stripe, nullptr);
    EXPECT_EQ(kerb->Vertices().size() + stripe->Vertices().size(), 8 * quads);
    // The sizes are unsigned, so a larger stripe mesh would wrap to a huge number and fail too.
    // Sixteen vertices are four quads: one two-unit band on both sides.
    EXPECT_LE(kerb->Vertices().size() - stripe->Vertices().size(), 16u);
}

// A road shown again (the same level replayed) shares the meshes it had; another curve or another
// width builds its own.
TEST_F(TrackVisualTest, ARoadShownAgainSharesItsMeshesAndAnotherShapeBuildsItsOwn) {
    engine::GameObject& first = Track(Bend);
    const auto road = MeshOf(first, "Road");
    Remove(first);
    // The local pointer keeps the first mesh alive, so an equal address means the same mesh and
    // not a new one in reused memory.
    EXPECT_EQ(MeshOf(Track(Bend), "Road"), road);
    EXPECT_NE(MeshOf(Track(Bend, 6.0f), "Road"), road);
    std::vector<Vector3> moved = Bend;
    moved[2].x += 0.5f;
    const auto other = MeshOf(Track(moved), "Road");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, road);
    // Quad 40 starts 40 units along, close to the moved third point, where the sideways shift
    // shows clearly.
    EXPECT_NE(other->Vertices()[4 * 40].position.x, road->Vertices()[4 * 40].position.x);
}

// Roads no level shows are dropped past a few; one still shown is kept however many come after.
TEST_F(TrackVisualTest, OnlyAFewIdleRoadsAreKept) {
    engine::GameObject& shown = Track(Bend);
    const auto road = MeshOf(shown, "Road");
    for (int i = 1; i <= 12; ++i) {
        std::vector<Vector3> points = Bend;
        points.back().z += static_cast<float>(i);
        // Each road has a different end point and is removed at once, leaving twelve distinct
        // shapes idle in turn.
        Remove(Track(points));
    }
    // The extra one is the road still shown, which does not count as idle.
    EXPECT_LE(TrackMeshCache::Get().Count(), TrackMeshCache::IdleCapacity + 1);
    EXPECT_EQ(MeshOf(Track(Bend), "Road"), road);
}

} // namespace
