/*
 * Turns a track spline into three flat meshes (road, kerb and stripe) and shows each as a child
 * object. Start calls Build, which checks the length and sizes, then takes the meshes from
 * TrackMeshCache or has BuildMeshes make them. BuildMeshes samples the track at one-unit steps and
 * joins neighbouring samples with quads. Colours are applied through materials at the end, so they
 * play no part in the cached shape.
 */
#include "game/visuals/TrackVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/visuals/MaterialLibrary.h"
#include "game/visuals/TrackMeshCache.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Game::Visuals {

namespace {

constexpr std::string_view Source = "Game.Visuals.TrackVisual";

using engine::MeshVertex;
using engine::Vector3;

// A flat strip between two offsets from the centre line, facing up.
struct Strip {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    void Reserve(size_t quads) {
        vertices.reserve(quads * 4);
        indices.reserve(quads * 6);
    }

    // Takes the near edge (l0, r0), then the far edge (l1, r1). The texture's u runs 0 to 1 from
    // left to right, and v goes from v0 to v1 along the track.
    void AddQuad(const Vector3& l0, const Vector3& r0, const Vector3& l1, const Vector3& r1, float v0,
                 float v1) {
        // Read before the pushes, so the indices point at this quad's own four vertices.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const Vector3 up = Vector3::Up();
        vertices.push_back({l0, up, {0.0f, v0}});
        vertices.push_back({r0, up, {1.0f, v0}});
        vertices.push_back({l1, up, {0.0f, v1}});
        vertices.push_back({r1, up, {1.0f, v1}});
        // Clockwise seen from above.
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
};

} // namespace

void TrackVisual::Declare(engine::TypeBuilder<TrackVisual>& type) {
    type.Field("spline", &TrackVisual::spline)
        .Field("width", &TrackVisual::width)
        .Limits(0.1, 1000.0)
        .Field("kerbWidth", &TrackVisual::kerbWidth)
        .Limits(0.0, 100.0)
        .Field("stripeLength", &TrackVisual::stripeLength)
        .Limits(0.05, 1000.0)
        .Field("roadColor", &TrackVisual::roadColor)
        .Field("kerbColor", &TrackVisual::kerbColor)
        .Field("stripeColor", &TrackVisual::stripeColor);
}

void TrackVisual::Start() {
    if (const engine::Spline* track = spline.Get()) {
        Build(*track);
    }
}

void TrackVisual::Build(const engine::Spline& track) {
    const float length = track.Length();
    // Written as a negation so that NaN, which fails every comparison, is turned away together
    // with zero and negative lengths.
    if (!(length > 0.0f)) {
        return;
    }
    // One quad per unit: a longer road would take gigabytes, and NaN or infinity cannot be counted.
    if (!(length <= MaxLength)) {
        engine::Log::Error(Source, "The track of '" + GetGameObject().Name() + "' is " +
                                       std::to_string(length) + " units long; roads are drawn up to " +
                                       std::to_string(MaxLength));
        return;
    }
    // The value is a divisor when the stripes are laid out. The fallback is written to the field,
    // so it also becomes part of the cache key.
    if (!(stripeLength > 0.0f && std::isfinite(stripeLength))) {
        engine::Log::Warning(Source, "stripeLength of '" + GetGameObject().Name() +
                                         "' is not a positive length; 2 is used");
        stripeLength = 2.0f;
    }
    // On a shared object the curve is already in this object's space. Otherwise the mesh also
    // depends on where the two objects stand, which the cache key does not hold, so it is built
    // without the cache.
    const bool sameSpace = &track.GetGameObject() == &GetGameObject();
    TrackMeshCache::Meshes meshes;
    if (sameSpace) {
        // The road is the curve's and the sizes' alone: one shown before is shown again.
        TrackMeshCache::Shape shape{track.Curve(), width, kerbWidth, stripeLength};
        TrackMeshCache& cache = TrackMeshCache::Get();
        if (const TrackMeshCache::Meshes* kept = cache.Find(shape)) {
            // Copies the three shared pointers at once, since the pointer from Find refers into
            // the cache's list, which a later Keep may move.
            meshes = *kept;
        } else {
            meshes = BuildMeshes(track, true, length);
            cache.Keep(std::move(shape), meshes);
        }
    } else {
        meshes = BuildMeshes(track, false, length);
    }
    const auto addPart = [this](const char* name, const std::shared_ptr<const engine::Mesh>& mesh,
                                const engine::Color& color) {
        if (!mesh) {
            return;
        }
        engine::GameObject* part = engine::GameObject::Create(name, &GetTransform());
        MaterialLibrary::Look look;
        look.color = color;
        auto* renderer = part->AddComponent<engine::MeshRenderer>(mesh, MaterialLibrary::Get().Find(look));
        renderer->SetCastShadows(false);
    };
    addPart("Road", meshes.road, roadColor);
    addPart("Kerb", meshes.kerb, kerbColor);
    addPart("Stripe", meshes.stripe, stripeColor);
}

TrackMeshCache::Meshes TrackVisual::BuildMeshes(const engine::Spline& track, bool sameSpace,
                                                float length) const {
    // The track's frames, once: every strip is built from the same ones. On the spline's own object
    // its local space is this one's.
    std::vector<engine::SplineSample> frames;
    const engine::Transform& own = GetTransform();
    if (sameSpace) {
        track.Curve().SampleEvenly(1.0f, frames);
    } else {
        // These samples are in world space, so each is brought into this object's space, where the
        // child parts are drawn.
        track.SampleEvenly(1.0f, frames);
        for (engine::SplineSample& frame : frames) {
            frame.position = own.InverseTransformPoint(frame.position);
            frame.tangent = own.InverseTransformDirection(frame.tangent);
        }
    }
    const float step = 1.0f;
    const int samples = static_cast<int>(frames.size());
    // Without the empty check, 0 - 1 would wrap round to a huge count.
    const size_t quads = frames.empty() ? 0 : frames.size() - 1;
    Strip road;
    Strip kerb;
    Strip stripe;
    // Each quad's two edge pieces go to the kerb or to its stripes.
    size_t stripedQuads = 0;
    // Counts the striped quads ahead so that the reserves fit exactly. The test has to match the
    // one in the main loop: with stripeLength 2, quads starting at 0 and 1 are kerb, 2 and 3
    // stripe, 4 and 5 kerb again.
    for (size_t i = 0; i < quads; ++i) {
        const float from = std::fmin(static_cast<float>(i) * step, length);
        stripedQuads += static_cast<int>(from / stripeLength) % 2 == 1 ? 1 : 0;
    }
    road.Reserve(quads);
    kerb.Reserve(2 * (quads - stripedQuads));
    stripe.Reserve(2 * stripedQuads);
    const float half = width * 0.5f;
    Vector3 previousLeft, previousRight;
    float previousDistance = 0.0f;
    for (int i = 0; i < samples; ++i) {
        // The cap matters at the end of the track: with a length of 10.4, sample 11 counts as
        // 10.4.
        const float distance = std::fmin(static_cast<float>(i) * step, length);
        const engine::SplineSample& frame = frames[static_cast<size_t>(i)];
        const Vector3 centre = frame.position + Vector3{0.0f, 0.02f, 0.0f};
        // Crossing with up keeps the road level from side to side, even on a slope. A vertical
        // tangent gives a zero vector, and the fixed right direction stands in for it.
        Vector3 right = Vector3::Cross(Vector3::Up(), frame.tangent).Normalized();
        if (right.SqrMagnitude() == 0.0f) {
            right = Vector3::Right();
        }
        const Vector3 left = centre - right * half;
        const Vector3 rightEdge = centre + right * half;
        if (i > 0) {
            // Distance is measured in road widths, so the texture keeps its proportions: at width
            // 8, 16 units along gives v = 2.
            const float v0 = previousDistance / width;
            const float v1 = distance / width;
            road.AddQuad(previousLeft, previousRight, left, rightEdge, v0, v1);
            // Decided by the quad's starting distance, so a quad is never split between the two
            // colours.
            const bool striped = static_cast<int>(previousDistance / stripeLength) % 2 == 1;
            Strip& edge = striped ? stripe : kerb;
            // Raises the edge pieces above the road surface, which itself sits 0.02 above the
            // track.
            const Vector3 lift{0.0f, 0.03f, 0.0f};
            // Recovers the previous sample's sideways direction from its two edges, so this quad
            // starts exactly where the last one ended.
            const Vector3 previousAcross = (previousRight - previousLeft).Normalized() * kerbWidth;
            const Vector3 across = right * kerbWidth;
            edge.AddQuad(previousLeft - previousAcross + lift, previousLeft + lift, left - across + lift,
                         left + lift, 0.0f, 1.0f);
            edge.AddQuad(previousRight + lift, previousRight + previousAcross + lift, rightEdge + lift,
                         rightEdge + across + lift, 0.0f, 1.0f);
        }
        // Neighbouring quads share these edge positions, which leaves no gaps in bends.
        previousLeft = left;
        previousRight = rightEdge;
        previousDistance = distance;
    }
    // Empties the strip into the mesh. A strip without quads gives null, for which Build adds no
    // child; a track shorter than stripeLength has no stripe mesh, for example.
    const auto meshOf = [](Strip& strip) -> std::shared_ptr<const engine::Mesh> {
        if (strip.indices.empty()) {
            return nullptr;
        }
        return std::make_shared<engine::Mesh>(std::move(strip.vertices), std::move(strip.indices));
    };
    return {meshOf(road), meshOf(kerb), meshOf(stripe)};
}

} // namespace Game::Visuals
