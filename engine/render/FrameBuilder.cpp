/*
 * Collects what a camera sees in one frame and turns it into a packet of sorted, batched draws.
 * Build sets up the camera and sun, lets the registered renderers add meshes and triangles, then
 * emits opaque, shadow and transparent draws and finally the screen texts. AddMesh culls and files
 * candidates into lists, which the Emit methods sort and append to one shared instance array. The
 * Add methods work only while Build is running, since that is when a packet is set.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace engine {

namespace {

// The length of a column is the model's scale along that local axis.
float ColumnLength(const Matrix4x4& m, int column) {
    const float x = m(0, column);
    const float y = m(1, column);
    const float z = m(2, column);
    return std::sqrt(x * x + y * y + z * z);
}

// Below zero for a placement that mirrors (its faces' winding turns over), zero for a flattened one.
float Determinant3x3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void Fill(float (&out)[4], float a, float b, float c, float d) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

} // namespace

// Build clears these lists but keeps their memory, so the reserved room serves later frames too.
FrameBuilder::FrameBuilder() {
    _opaque.reserve(2048);
    _transparent.reserve(256);
    _casters.reserve(2048);
    _order.reserve(2048);
    _groups.reserve(256);
}

void FrameBuilder::Build(const Camera* camera, int width, int height, FramePacket& packet) {
    packet.Clear();
    packet.width = std::max(1, width);
    packet.height = std::max(1, height);
    packet.ambientSky = RenderSettings::AmbientSky();
    packet.ambientGround = RenderSettings::AmbientGround();
    packet.fog = RenderSettings::Fog();
    packet.fogColor = RenderSettings::FogColor();
    packet.fogStart = RenderSettings::FogStart();
    packet.fogEnd = RenderSettings::FogEnd();
    _packet = &packet;
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    _hasCamera = camera != nullptr;
    _shadowPass = false;
    // Starts at infinity so that the first receiver's minimum replaces it.
    _receiverFloor = INFINITY;

    // Without a camera the packet carries no world draws, but screen texts are still collected
    // below.
    if (camera != nullptr) {
        SetUpCamera(*camera);
        // Must follow SetUpCamera, because the shadow box is placed from the camera's position and
        // direction.
        SetUpSun();
        if (const RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
            for (const Renderer* renderer : registry->Renderers()) {
                renderer->Collect(*this);
            }
        }
        // Emitting waits until the renderers are done, as sorting needs the complete lists. The
        // shadow step also reads the opaque candidates to find the receivers.
        EmitOpaque();
        EmitShadowCasters();
        EmitTransparent();
    }
    CollectScreenTexts();
    // From here the Add methods refuse further input, so nothing can write into a packet that has
    // been handed back.
    _packet = nullptr;
}

void FrameBuilder::SetUpCamera(const Camera& camera) {
    FramePacket& packet = *_packet;
    packet.hasCamera = true;
    packet.view = camera.ViewMatrix();
    packet.projection = camera.ProjectionMatrix();
    packet.background = camera.BackgroundColor();
    const Transform& transform = camera.GetTransform();
    _cameraPosition = transform.Position();
    _cameraRight = transform.Right();
    _cameraUp = transform.Up();
    _cameraForward = transform.Forward();
    packet.cameraPosition = _cameraPosition;
    packet.cameraForward = _cameraForward;
    // Multiplied by a radius and divided by the depth, this gives a size on screen; for a 60
    // degree vertical field of view it is about 1.73.
    _projectionScale = std::fabs(packet.projection(1, 1));

    // Frustum planes from the rows of projection x view, normalised, pointing inwards.
    const Matrix4x4 m = packet.projection * packet.view;
    // Each row yields two opposite planes: i = 0 and 1 use row 0 with plus and minus, 2 and 3 use
    // row 1, 4 and 5 use row 2.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4> plane{};
        for (int c = 0; c < 4; ++c) {
            plane[static_cast<size_t>(c)] = m(3, c) + sign * m(row, c);
        }
        // Unit normals make the plane equation a true distance, which InView compares with a
        // radius. A zero normal is divided by 1 to avoid a division by zero.
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (float& value : plane) {
            value /= length > 0.0f ? length : 1.0f;
        }
        _planes[static_cast<size_t>(i)] = plane;
    }
}

void FrameBuilder::SetUpSun() {
    FramePacket& packet = *_packet;
    const Light* sun = Light::Sun();
    if (sun == nullptr) {
        return;
    }
    packet.hasSun = true;
    const Vector3 direction = sun->Direction().Normalized();
    // Light travels along `direction`; shading and the caster tests want the opposite way, towards
    // the sun.
    _toSun = -direction;
    packet.toSun = _toSun;
    packet.sunColor = sun->GetColor() * sun->Intensity();
    packet.sunColor.a = 1.0f;
    packet.shadows = sun->Shadows() != LightShadows::None && RenderSettings::ShadowsEnabled() &&
                     sun->ShadowStrength() > 0.0f;
    packet.softShadows = sun->Shadows() == LightShadows::Soft && RenderSettings::SoftShadowsAllowed();
    packet.shadowStrength = sun->ShadowStrength();
    packet.shadowResolution = RenderSettings::ShadowResolution();
    // The sun still lights the scene in this case; _shadowPass stays false, so AddMesh collects no
    // casters.
    if (!packet.shadows) {
        return;
    }
    // An orthographic box around the part of the view nearest the camera, snapped to whole
    // shadow-map texels so that edges do not crawl as the camera moves.
    const float radius = RenderSettings::ShadowDistance() * 0.5f;
    const Quaternion rotation = Quaternion::LookRotation(direction);
    // The centre lies half the shadow distance ahead: for a distance of 60 the radius is 30 and
    // the box covers 0 to 60 along the view. It is expressed in the light's frame because the
    // texel grid is aligned there.
    Vector3 local = Quaternion::Inverse(rotation) * (_cameraPosition + _cameraForward * radius);
    const float texel = 2.0f * radius / static_cast<float>(packet.shadowResolution);
    // With 2048 texels across 60 units a texel is about 0.029, and the centre moves only in such
    // steps. Only x and y are snapped, since z runs along the light and does not shift the grid.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    _shadowCenter = rotation * local;
    _shadowRadius = radius;
    _shadowTexel = texel;
    _shadowPass = true;
    // The eye stands three radii towards the sun, so tall casters outside the box still reach the
    // map. The far plane at 4.5 radii leaves 1.5 beyond the centre.
    const Vector3 eye = _shadowCenter - direction * (radius * 3.0f);
    const Matrix4x4 view =
        Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(eye, rotation, Vector3::One()).Inverse();
    const Matrix4x4 projection =
        Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.05f, radius * 4.5f);
    packet.lightViewProjection = projection * view;
}

// A sphere is rejected only when it lies wholly behind one plane. Near the frustum's corners it
// may pass while being outside, which costs a draw but never drops something visible.
bool FrameBuilder::InView(const Vector3& center, float radius) const {
    if (!_hasCamera) {
        return false;
    }
    for (const auto& plane : _planes) {
        if (plane[0] * center.x + plane[1] * center.y + plane[2] * center.z + plane[3] < -radius) {
            return false;
        }
    }
    return true;
}

void FrameBuilder::AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material,
                           bool castShadows, bool receiveShadows) {
    if (_packet == nullptr || mesh.Indices().empty()) {
        return;
    }
    const MeshBounds& bounds = mesh.Bounds();
    const Vector3 center = model.MultiplyPoint3x4(bounds.center);
    // Half the size of the world box around the mesh's own box.
    const auto reach = [&](int row) {
        return std::fabs(model(row, 0)) * bounds.extents.x + std::fabs(model(row, 1)) * bounds.extents.y +
               std::fabs(model(row, 2)) * bounds.extents.z;
    };
    // Taking absolute values keeps the box large enough under rotation: a quarter turn about y
    // simply swaps the x and z extents.
    const Vector3 extents{reach(0), reach(1), reach(2)};
    // The largest axis scale bounds the sphere under any stretch: extents (1, 2, 2) have length 3,
    // and a largest scale of 2 gives radius 6.
    const float scale = std::max({ColumnLength(model, 0), ColumnLength(model, 1), ColumnLength(model, 2)});
    const float radius = bounds.extents.Magnitude() * scale;
    const bool visible = InView(center, radius);
    const bool transparent = material.IsTransparent();
    bool caster = false;
    bool inShadowBox = false;
    if (_shadowPass) {
        const Vector3 offset = center - _shadowCenter;
        // Splits the offset into a part towards the sun and the distance sideways from that line:
        // (3, 4, 0) with the sun along y gives 4 and 3. Rounding can push the difference slightly
        // below zero, hence the max before the square root.
        const float along = Vector3::Dot(offset, _toSun);
        const float lateral = std::sqrt(std::max(0.0f, offset.SqrMagnitude() - along * along));
        caster = castShadows && !transparent && lateral < _shadowRadius + radius &&
                 along > -(_shadowRadius + radius) && along < _shadowRadius * 3.0f + radius;
        // The map's box reaches r * sqrt(2) sideways at its corners and 1.5 r beyond its centre.
        inShadowBox = lateral < _shadowRadius * 1.4143f + radius &&
                      along > -(_shadowRadius * 1.5f + radius) && along < _shadowRadius * 3.0f + radius;
    }
    // An off-screen mesh is kept when it casts, because its shadow may fall into view.
    if (!visible && !caster) {
        return;
    }
    Candidate candidate;
    // Mesh and texture are held as plain pointers here and in the batches, so they must outlive
    // the use of the packet.
    candidate.mesh = &mesh;
    candidate.texture = material.MainTexture().get();
    candidate.shading = material.GetShading();
    candidate.blend = material.Blend();
    candidate.cull = material.Cull();
    candidate.fog = material.ReceivesFog();
    // Beyond the map nothing is shadowed: such surfaces skip the lookup.
    candidate.receiveShadows = receiveShadows && (!_shadowPass || inShadowBox);
    // Distance along the view direction, not straight-line distance; sorting uses this value for
    // opaque and transparent draws alike.
    candidate.depth = Vector3::Dot(center - _cameraPosition, _cameraForward);
    candidate.center = center;
    candidate.radius = radius;
    candidate.extents = extents;
    candidate.shadowsInRegions = false;
    // Mirroring turns the winding over, so culling back faces would drop the wrong side; such
    // placements, like open meshes, cast from both sides.
    candidate.frontFacesCast = caster && mesh.Closed() && Determinant3x3(model) > 0.0f;
    // The test compares the bounding sphere's diameter with the screen's height: at scale 1.73,
    // radius 5 and depth 30, 8.65 exceeds 7.5, so the mesh counts as large.
    if (_shadowPass && candidate.receiveShadows && visible) {
        // A surface whose bounds span a quarter of the screen's height or more is drawn with the
        // lookup only where shadows can fall (the depth test keeps the two draws from overlapping,
        // which blending would not).
        candidate.shadowsInRegions = !transparent && radius * _projectionScale > 0.25f * candidate.depth;
        // Tracks the lowest point of the visible receivers, which EmitShadowCasters hands to the
        // shadow regions.
        _receiverFloor = std::min(_receiverFloor, center.y - extents.y);
    }
    std::memcpy(candidate.instance.model, model.m.data(), sizeof(candidate.instance.model));
    const Color& color = material.GetColor();
    Fill(candidate.instance.color, color.r, color.g, color.b, color.a);
    const Vector2 offset = material.MainTextureOffset();
    const Vector2 tiling = material.MainTextureScale();
    Fill(candidate.instance.uvTransform, offset.x, offset.y, tiling.x, tiling.y);
    // A mesh can enter both lists, since casting and being seen are decided separately.
    if (caster) {
        _casters.push_back(candidate);
    }
    if (visible) {
        (transparent ? _transparent : _opaque).push_back(candidate);
    }
}

// Candidates that agree here share one instanced draw. A new state field belongs both here and in
// EmitOpaque's sort: left out here, differing draws would merge; left out of the sort, equal ones
// could end up apart and split into more batches.
bool FrameBuilder::SameState(const Candidate& a, const Candidate& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.shading == b.shading && a.cull == b.cull &&
           a.fog == b.fog && a.receiveShadows == b.receiveShadows &&
           a.shadowsInRegions == b.shadowsInRegions && a.blend == b.blend;
}

void FrameBuilder::EmitOpaque() {
    // Sorting small indices avoids moving whole candidates with their matrices about.
    _order.resize(_opaque.size());
    for (size_t i = 0; i < _order.size(); ++i) {
        _order[i] = static_cast<uint32_t>(i);
    }
    // Grouped by state for instancing; front to back inside a group so hidden pixels are skipped.
    std::sort(_order.begin(), _order.end(), [this](uint32_t left, uint32_t right) {
        const Candidate& a = _opaque[left];
        const Candidate& b = _opaque[right];
        if (a.mesh != b.mesh) {
            // std::less gives a consistent order for unrelated pointers, which the plain <
            // operator does not promise.
            return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        if (a.texture != b.texture) {
            return std::less<const Texture*>()(a.texture, b.texture);
        }
        if (a.shading != b.shading || a.cull != b.cull || a.fog != b.fog ||
            a.receiveShadows != b.receiveShadows || a.shadowsInRegions != b.shadowsInRegions) {
            return std::make_tuple(a.shading, a.cull, a.fog, a.receiveShadows, a.shadowsInRegions) <
                   std::make_tuple(b.shading, b.cull, b.fog, b.receiveShadows, b.shadowsInRegions);
        }
        return a.depth < b.depth;
    });
    // The groups front to back as well, by their nearest member, so the order does not depend on
    // where meshes happen to sit in memory: the road before the ground it hides, not after.
    _groups.clear();
    for (uint32_t i = 0; i < static_cast<uint32_t>(_order.size()); ++i) {
        const Candidate& candidate = _opaque[_order[i]];
        // The sort put equal states side by side, so a change from the previous entry starts a new
        // group. Its first member is also its nearest, which is why that depth can stand for the
        // group.
        if (i == 0 || !SameState(_opaque[_order[i - 1]], candidate)) {
            _groups.push_back({i, i, candidate.depth});
        }
        _groups.back().end = i + 1;
    }
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.begin < b.begin;
    });
    FramePacket& packet = *_packet;
    for (const Group& group : _groups) {
        // The first instance is the array's size before the group's members are appended, so the
        // batch must be made ahead of the loop.
        packet.opaqueBatches.push_back(BatchOf(_opaque[_order[group.begin]],
                                               static_cast<uint32_t>(packet.instances.size()),
                                               group.end - group.begin));
        for (uint32_t i = group.begin; i < group.end; ++i) {
            packet.instances.push_back(_opaque[_order[i]].instance);
        }
    }
}

// The blend mode is left at its default, which opaque draws keep; EmitTransparent fills it in
// afterwards.
MeshBatch FrameBuilder::BatchOf(const Candidate& candidate, uint32_t firstInstance, uint32_t instanceCount) {
    MeshBatch batch;
    batch.mesh = candidate.mesh;
    batch.texture = candidate.texture;
    batch.shading = candidate.shading;
    batch.cull = candidate.cull;
    batch.fog = candidate.fog;
    batch.receiveShadows = candidate.receiveShadows;
    batch.shadowsInRegions = candidate.shadowsInRegions;
    batch.firstInstance = firstInstance;
    batch.instanceCount = instanceCount;
    return batch;
}

void FrameBuilder::EmitShadowCasters() {
    FramePacket& packet = *_packet;
    if (_shadowPass) {
        // A caster's shadow reaches a filter's width and the depth bias beyond its bounds.
        const float margin = 2.0f * _shadowTexel;
        // The regions are begun first with the camera's matrix and the light's direction, then
        // given the large receivers and after them the casters.
        packet.shadowRegions.Begin(packet.projection * packet.view, -_toSun, _receiverFloor);
        for (const Candidate& receiver : _opaque) {
            if (receiver.shadowsInRegions) {
                packet.shadowRegions.AddReceiver(receiver.center, receiver.extents);
            }
        }
        for (const Candidate& caster : _casters) {
            packet.shadowRegions.AddCaster(caster.center, caster.extents + Vector3{margin, margin, margin});
        }
    }
    // The index list is reused; EmitOpaque has already written out its batches and no longer needs
    // it.
    _order.resize(_casters.size());
    for (size_t i = 0; i < _order.size(); ++i) {
        _order[i] = static_cast<uint32_t>(i);
    }
    std::sort(_order.begin(), _order.end(), [this](uint32_t left, uint32_t right) {
        const Candidate& a = _casters[left];
        const Candidate& b = _casters[right];
        // A depth map ignores textures and shading, so mesh and culling alone decide the grouping,
        // and casters with different materials can share a draw.
        if (a.mesh != b.mesh) {
            return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        return a.frontFacesCast < b.frontFacesCast;
    });
    const Candidate* previous = nullptr;
    for (const uint32_t index : _order) {
        const Candidate& candidate = _casters[index];
        // A change of mesh or culling opens a new batch; otherwise the instance joins the last
        // one. Five casters of one mesh and two of another make two batches if culling agrees
        // within each.
        if (previous == nullptr || candidate.mesh != previous->mesh ||
            candidate.frontFacesCast != previous->frontFacesCast) {
            MeshBatch batch;
            batch.mesh = candidate.mesh;
            // A closed mesh's back faces lie behind its front ones, so the map needs only the front
            // ones: fewer pixels, and no acne where a thin part's offset back face came out nearer.
            // A sheet casts from either side.
            batch.cull = candidate.frontFacesCast ? CullMode::Back : CullMode::Off;
            batch.firstInstance = static_cast<uint32_t>(packet.instances.size());
            packet.shadowBatches.push_back(batch);
        }
        previous = &candidate;
        packet.instances.push_back(candidate.instance);
        ++packet.shadowBatches.back().instanceCount;
    }
}

void FrameBuilder::EmitTransparent() {
    FramePacket& packet = *_packet;
    for (const Candidate& candidate : _transparent) {
        // Blending depends on the drawing order, so each mesh gets a batch of its own that can be
        // sorted freely among the others.
        MeshBatch batch = BatchOf(candidate, static_cast<uint32_t>(packet.instances.size()), 1);
        batch.blend = candidate.blend;
        packet.instances.push_back(candidate.instance);
        // The index refers to transparentBatches when the flag is false and to worldBatches when
        // it is true, so the two kinds can be interleaved by depth.
        packet.transparentOrder.push_back(
            {false, static_cast<uint32_t>(packet.transparentBatches.size()), candidate.depth});
        packet.transparentBatches.push_back(batch);
    }
    // Far to near; ties keep a fixed order so that overlapping blends do not flicker.
    std::sort(packet.transparentOrder.begin(), packet.transparentOrder.end(),
              [](const TransparentDraw& a, const TransparentDraw& b) {
                  if (a.depth != b.depth) {
                      return a.depth > b.depth;
                  }
                  // std::sort does not preserve the order of equals, so ties are settled in full:
                  // meshes before dynamic triangles, then the order in which they were added.
                  if (a.dynamic != b.dynamic) {
                      return !a.dynamic;
                  }
                  return a.index < b.index;
              });
}

// Returns room for `vertexCount` vertices that the caller must fill straight away: the next call
// may grow the array and move it, which leaves the old pointer dangling. Returns nullptr outside
// Build or for a count that is not positive.
DynamicVertex* FrameBuilder::AddWorldTriangles(int vertexCount, DynamicKind kind, const Texture* texture,
                                               BlendMode blend, const Vector3& sortPoint) {
    if (_packet == nullptr || vertexCount <= 0) {
        return nullptr;
    }
    FramePacket& packet = *_packet;
    DynamicBatch batch;
    batch.kind = kind;
    batch.texture = texture;
    batch.blend = blend;
    batch.firstVertex = static_cast<uint32_t>(packet.worldVertices.size());
    batch.vertexCount = static_cast<uint32_t>(vertexCount);
    // Queued with the transparent meshes; the index is read before the batch is pushed, so it
    // names the one added below.
    packet.transparentOrder.push_back({true, static_cast<uint32_t>(packet.worldBatches.size()),
                                       Vector3::Dot(sortPoint - _cameraPosition, _cameraForward)});
    packet.worldBatches.push_back(batch);
    packet.worldVertices.resize(packet.worldVertices.size() + static_cast<size_t>(vertexCount));
    return packet.worldVertices.data() + batch.firstVertex;
}

// Screen triangles have no depth and keep the order of the calls. The returned pointer has the
// same short life as that of AddWorldTriangles.
DynamicVertex* FrameBuilder::AddScreenTriangles(int vertexCount, DynamicKind kind, const Texture* texture,
                                                BlendMode blend) {
    if (_packet == nullptr || vertexCount <= 0) {
        return nullptr;
    }
    FramePacket& packet = *_packet;
    const auto first = static_cast<uint32_t>(packet.screenVertices.size());
    if (!packet.screenBatches.empty()) {
        DynamicBatch& last = packet.screenBatches.back();
        // Only the last batch may be extended, as joining an earlier one would change what is
        // drawn on top. Two calls of 6 vertices with the same kind, texture and blend become one
        // batch of 12.
        if (last.kind == kind && last.texture == texture && last.blend == blend &&
            last.firstVertex + last.vertexCount == first) {
            last.vertexCount += static_cast<uint32_t>(vertexCount);
            packet.screenVertices.resize(first + static_cast<size_t>(vertexCount));
            return packet.screenVertices.data() + first;
        }
    }
    DynamicBatch batch;
    batch.kind = kind;
    batch.texture = texture;
    batch.blend = blend;
    batch.firstVertex = first;
    batch.vertexCount = static_cast<uint32_t>(vertexCount);
    packet.screenBatches.push_back(batch);
    packet.screenVertices.resize(first + static_cast<size_t>(vertexCount));
    return packet.screenVertices.data() + first;
}

void FrameBuilder::CollectScreenTexts() {
    if (const RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
        for (const ScreenText* text : registry->ScreenTexts()) {
            text->Collect(*this);
        }
    }
    // Collected after the texts, so its triangles follow theirs in the screen batches.
    if (const ScreenDrawList* list = Runtime::Get().FindService<ScreenDrawList>()) {
        list->Collect(*this);
    }
}

} // namespace engine
