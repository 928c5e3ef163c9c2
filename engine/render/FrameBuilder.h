#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/FramePacket.h"

#include <array>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;

// Turns the active renderers into a FramePacket on the CPU: frustum culling, instancing batches
// by mesh and material state, shadow casters, and back-to-front order for blended draws.
// Reuses its memory: a steady frame allocates nothing.
class FrameBuilder {
public:
    FrameBuilder();

    // `camera` may be nullptr (nothing in the world is drawn); width and height are the game area.
    void Build(const Camera* camera, int width, int height, FramePacket& packet);

    // ---- for renderers while they collect ----
    bool InView(const Vector3& center, float radius) const;
    const Vector3& CameraPosition() const { return _cameraPosition; }
    const Vector3& CameraRight() const { return _cameraRight; }
    const Vector3& CameraUp() const { return _cameraUp; }
    const Vector3& CameraForward() const { return _cameraForward; }
    // The sun's shadow map is drawn this frame (blob shadows stand in when it is not).
    bool MapShadows() const { return _packet != nullptr && _packet->shadows; }

    void AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, bool castShadows,
                 bool receiveShadows);
    // Room for `vertexCount` world-space vertices (triangles, three each), blended and sorted by
    // `sortPoint`. The pointer is valid until the next call that adds vertices.
    DynamicVertex* AddWorldTriangles(int vertexCount, DynamicKind kind, const Texture* texture,
                                     BlendMode blend, const Vector3& sortPoint);
    // The same in screen pixels (origin bottom-left), drawn over the world in call order.
    DynamicVertex* AddScreenTriangles(int vertexCount, DynamicKind kind, const Texture* texture,
                                      BlendMode blend);

private:
    struct Candidate {
        const Mesh* mesh;
        const Texture* texture;
        Shading shading;
        BlendMode blend;
        CullMode cull;
        bool fog;
        bool receiveShadows;
        bool shadowsInRegions;
        // A caster the shadow map needs only the front faces of: a closed mesh not turned inside
        // out by a mirroring scale.
        bool frontFacesCast;
        float depth;
        Vector3 center; // of the bounding sphere, in the world
        float radius;
        Vector3 extents; // half the size of its box in the world, along the world's axes
        MeshInstance instance;
    };

    void SetUpCamera(const Camera& camera);
    void SetUpSun();
    void CollectScreenTexts();
    void EmitOpaque();
    void EmitShadowCasters();
    void EmitTransparent();
    static bool SameState(const Candidate& a, const Candidate& b);
    // A batch with the candidate's draw state, its instances starting at firstInstance.
    static MeshBatch BatchOf(const Candidate& candidate, uint32_t firstInstance, uint32_t instanceCount);

    FramePacket* _packet = nullptr;
    bool _hasCamera = false;
    std::array<std::array<float, 4>, 6> _planes{};
    Vector3 _cameraPosition;
    Vector3 _cameraRight = Vector3::Right();
    Vector3 _cameraUp = Vector3::Up();
    Vector3 _cameraForward = Vector3::Forward();
    bool _shadowPass = false;
    Vector3 _shadowCenter;
    Vector3 _toSun = Vector3::Up();
    float _shadowRadius = 0.0f;
    float _shadowTexel = 0.0f;
    // The lowest point of any surface that receives shadows this frame: where shadows end.
    float _receiverFloor = 0.0f;
    // How many of the screen's half-heights a unit at unit depth spans.
    float _projectionScale = 1.0f;

    std::vector<Candidate> _opaque;
    std::vector<Candidate> _transparent;
    std::vector<Candidate> _casters;
    std::vector<uint32_t> _order;
    // Runs of _order that share a state, drawn nearest run first.
    struct Group {
        uint32_t begin;
        uint32_t end;
        float nearest;
    };
    std::vector<Group> _groups;
};

} // namespace engine
