#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowRegions.h"

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class Texture;

// Per-instance data of an instanced mesh draw, laid out as the GPU reads it.
struct MeshInstance {
    float model[16];
    float color[4];
    float uvTransform[4]; // offset x, offset y, scale x, scale y
};

// Consecutive instances drawn with one mesh and one material state.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr; // nullptr: untextured
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Alpha;
    CullMode cull = CullMode::Back;
    bool fog = true;
    bool receiveShadows = true;
    // A large receiver (the road, the ground): it looks the shadow map up only inside the packet's
    // shadow regions and is drawn plain elsewhere.
    bool shadowsInRegions = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// Vertices made each frame: particles, trails, text, screen quads.
struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color = 0xffffffffu; // RGBA bytes, red in the lowest byte
};

enum class DynamicKind { Sprite, Text };

struct DynamicBatch {
    DynamicKind kind = DynamicKind::Sprite;
    const Texture* texture = nullptr; // nullptr: white
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// A blended draw, sorted back to front with the others.
struct TransparentDraw {
    bool dynamic = false; // a DynamicBatch of worldBatches, else a MeshBatch of transparentBatches
    uint32_t index = 0;
    float depth = 0.0f;
};

// Everything one frame draws, built on the CPU by FrameBuilder and handed to a backend.
struct FramePacket {
    int width = 1; // the game area in pixels
    int height = 1;
    bool hasCamera = false;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    Vector3 cameraForward = Vector3::Forward();
    Color background = Color::Black();

    bool hasSun = false;
    Vector3 toSun = Vector3::Up();   // unit vector towards the light
    Color sunColor = Color::White(); // colour times intensity
    bool shadows = false;
    float shadowStrength = 0.0f;
    bool softShadows = false;
    int shadowResolution = 2048;
    Matrix4x4 lightViewProjection;
    ShadowRegions shadowRegions;

    Color ambientSky;
    Color ambientGround;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> opaqueBatches;
    std::vector<MeshBatch> shadowBatches;
    std::vector<MeshBatch> transparentBatches;
    std::vector<DynamicVertex> worldVertices;
    std::vector<DynamicBatch> worldBatches;
    std::vector<TransparentDraw> transparentOrder;
    std::vector<DynamicVertex> screenVertices;
    std::vector<DynamicBatch> screenBatches;

    // Empties the lists and keeps their memory.
    void Clear();
};

uint32_t PackColor(const Color& color);

} // namespace engine
