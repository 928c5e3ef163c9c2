/*
 * Turns one FramePacket into GL calls. Render uploads the instances, draws the shadow map, then
 * the 3D scene, either straight into the game area or into a smaller target that is stretched over
 * it, and last the screen batches at full size. Mesh and dynamic draws pick a shader variant by
 * bits, and the active pointers in Impl remember which variant already has its frame uniforms. GL
 * state carries over between the passes, so their order and the state each one leaves behind
 * matter. A current GL context is needed from construction to destruction.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/FramePacket.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace engine {

namespace {

// The shadow map has its own unit, so binding a batch's colour texture does not push it out.
constexpr GLuint TextureUnit = 0;
constexpr GLuint ShadowUnit = 1;
constexpr int SweepInterval = 300; // frames between freeing GPU copies of deleted meshes

// Uniform locations of one mesh variant. A uniform that its defines compile out has location -1,
// which glUniform calls ignore, so all variants can be fed by the same code. The member order must
// match the braced list in Variant.
struct MeshUniforms {
    int viewProjection, lightViewProjection, toSun, sunColor, ambientSky, ambientGround, shadowStrength,
        fogColor, fogRange, cameraPosition, cameraForward;
};

// Filled by position in the Impl constructor, so the order here must match the list there.
struct DynamicUniforms {
    int viewProjection, fogColor, fogRange, cameraPosition, cameraForward;
};

// Sprite, untextured shape or text, with or without fog: each its own compiled program.
enum DynamicBits : unsigned { DynamicText = 1, DynamicFog = 2, DynamicSolid = 4 };
// Three bits give the values 0 to 7, used directly as the index into dynamicVariants.
constexpr unsigned DynamicVariantCount = 8;
// Text always samples its atlas: no solid text.
constexpr bool DynamicVariantUsed(unsigned bits) {
    // Values 5 and 7 hold both bits and are refused, which leaves six programs to build.
    return (bits & DynamicText) == 0 || (bits & DynamicSolid) == 0;
}

// The program stays null for bit values that DynamicVariantUsed refuses.
struct DynamicVariant {
    std::unique_ptr<GlProgram> program;
    DynamicUniforms uniforms{};
};

// What a mesh batch's fragments need; each combination is one compiled variant of the mesh shader.
enum VariantBits : unsigned {
    // Bit positions must follow the order of the names array in Variant, which turns bit n into
    // define n.
    VariantLit = 1,
    VariantTextured = 2,
    VariantFog = 4,
    VariantShadows = 8,
    VariantTwoSided = 16
};
// Five bits make 32 combinations; another bit means doubling this and adding a name in Variant.
constexpr unsigned VariantCount = 32;

// One lazily built mesh program. The tried flag is set before the build, so a variant that fails
// is compiled and logged once instead of on each batch that asks for it.
struct MeshVariant {
    std::unique_ptr<GlProgram> program;
    MeshUniforms uniforms{};
    bool tried = false;
};

void SetVector(int location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// Alpha is dropped; the colour uniforms set through here take three floats.
void SetColor(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

void SetBlend(BlendMode blend) {
    // Source 0.8 with alpha 0.5 over 0.3 gives 0.4 + 0.3 = 0.7 when additive and 0.4 + 0.15 = 0.55
    // otherwise. The separate alpha factors leave the target's alpha unchanged for additive draws
    // and accumulate coverage for the rest.
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

// GL objects and per-frame state behind GlRenderer. The depth and upscale programs compile as
// members, before the constructor body runs, and are released together with the caches after the
// destructor body.
struct GlRenderer::Impl {
    std::array<MeshVariant, VariantCount> meshVariants;
    // The variant whose program is bound and whose frame uniforms are set. Any code that binds
    // another program during the scene must reset it to null, or the next mesh batch would draw
    // with the wrong program.
    MeshVariant* activeMesh = nullptr;
    bool meshReady = false;
    GlProgram depthProgram{GlShaderSources::DepthVertex(), GlShaderSources::DepthFragment(), "depth"};
    int depthViewProjection = -1;
    std::array<DynamicVariant, DynamicVariantCount> dynamicVariants;
    const DynamicVariant* activeDynamic = nullptr;
    // What the dynamic draws of the current pass share: set when a pass begins, given to each
    // variant as it is first used in the pass.
    Matrix4x4 dynamicViewProjection;
    bool dynamicFog = false;
    // Borrowed from the caller of Render, and read by DrawDynamic only for the fog values.
    const FramePacket* dynamicPacket = nullptr;
    GlProgram upscaleProgram{GlShaderSources::UpscaleVertex(), GlShaderSources::UpscaleFragment(), "upscale"};
    MeshUniforms mesh{};
    GlMeshCache meshes;
    GlTextureCache textures;
    GLuint instanceBuffer = 0;
    // Size in bytes of the allocated store, not of the data in it; it grows and does not shrink.
    GLsizeiptr instanceCapacity = 0;
    GLuint dynamicArray = 0;
    GLuint dynamicBuffer = 0;
    GLsizeiptr dynamicCapacity = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    // 0 until the first EnsureShadowMap, which the constructor makes, so that call does allocate.
    int shadowResolution = 0;
    GLint shadowFilter = GL_LINEAR;
    // A rasterizer on the CPU draws the map on its worker threads while the scene is still being
    // handed over; the scene's lookups into a map still being drawn cost it far more than waiting
    // for the map first (about a quarter of a 1080x1920 frame on two cores). A GPU orders the two
    // passes itself, and waiting there would only stall the CPU.
    bool waitForShadowMap = false;
    // The 3D scene's own colour and depth at the render scale, stretched onto the target after.
    GLuint sceneFramebuffer = 0;
    GLuint sceneColor = 0; // a texture, sampled by the upscale pass
    GLuint sceneDepth = 0;
    GLuint emptyArray = 0; // the upscale triangle's corners come from the vertex index
    int sceneWidth = 0;
    int sceneHeight = 0;
    // Where the 3D scene draws this frame, in the bound target's pixels.
    int sceneX = 0, sceneY = 0, sceneW = 1, sceneH = 1;
    // Tells DrawInShadowRegions whether to put back the game area's scissor or switch the test
    // off.
    bool sceneScissored = false;
    int drawCalls = 0;
    int frames = 0;

    Impl();
    ~Impl();
    MeshVariant* Variant(unsigned bits);
    unsigned VariantFor(const FramePacket& packet, const MeshBatch& batch) const;
    bool EnsureSceneTarget(int width, int height);
    void EnsureShadowMap(int resolution);
    void UploadInstances(const FramePacket& packet);
    void UploadDynamic(const std::vector<DynamicVertex>& vertices);
    void DrawMeshBatch(const MeshBatch& batch);
    void DrawShadows(const FramePacket& packet, GLint target);
    void UseMeshVariant(const FramePacket& packet, const MeshBatch& batch);
    void SetMeshFrameUniforms(const FramePacket& packet, const MeshVariant& variant);
    void SetMeshBatchState(const MeshBatch& batch);
    void DrawInShadowRegions(const FramePacket& packet, const MeshBatch& batch);
    void DrawScene(const FramePacket& packet);
    void BeginDynamic(const FramePacket& packet, const Matrix4x4& viewProjection, bool fog);
    void DrawDynamic(const DynamicBatch& batch);
    void Upscale(const RenderViewport& viewport);
    bool DynamicReady() const {
        for (unsigned bits = 0; bits < DynamicVariantCount; ++bits) {
            const DynamicVariant& v = dynamicVariants[bits];
            // Unused combinations have no program and are skipped, so their null pointers do not
            // count as failures.
            if (DynamicVariantUsed(bits) && (v.program == nullptr || !v.program->Valid())) {
                return false;
            }
        }
        return true;
    }
};

GlRenderer::Impl::Impl() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and a string_view must not be built from a null pointer.
    const std::string_view name = renderer != nullptr ? renderer : "";
    waitForShadowMap = name.find("llvmpipe") != std::string_view::npos ||
                       name.find("softpipe") != std::string_view::npos ||
                       name.find("SwiftShader") != std::string_view::npos;
    // The plainest and the fullest variants build now, so a broken shader shows at start-up.
    meshReady = Variant(0) != nullptr && Variant(VariantLit | VariantTextured | VariantFog | VariantShadows |
                                                 VariantTwoSided) != nullptr;
    depthViewProjection = depthProgram.Location("uViewProjection");
    for (unsigned bits = 0; bits < DynamicVariantCount; ++bits) {
        if (!DynamicVariantUsed(bits)) {
            continue;
        }
        std::string defines;
        if ((bits & DynamicText) != 0) {
            defines += "#define TEXT\n";
        }
        if ((bits & DynamicFog) != 0) {
            defines += "#define FOG\n";
        }
        if ((bits & DynamicSolid) != 0) {
            defines += "#define SOLID\n";
        }
        DynamicVariant& variant = dynamicVariants[bits];
        variant.program = std::make_unique<GlProgram>(GlShaderSources::DynamicVertex(),
                                                      GlShaderSources::DynamicFragment(), "dynamic", defines);
        const GlProgram& d = *variant.program;
        if (d.Valid()) {
            // Listed in the member order of DynamicUniforms.
            variant.uniforms = {d.Location("uViewProjection"), d.Location("uFogColor"),
                                d.Location("uFogRange"), d.Location("uCameraPosition"),
                                d.Location("uCameraForward")};
            d.Use();
            // A sampler's unit is stored in the program, so setting it once here lasts for all
            // frames.
            glUniform1i(d.Location("uTexture"), static_cast<GLint>(TextureUnit));
        }
    }
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &dynamicArray);
    glGenBuffers(1, &dynamicBuffer);
    glBindVertexArray(dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    glEnableVertexAttribArray(0);
    // The array remembers the buffer's name and the offsets. UploadDynamic replaces the store but
    // keeps the name, so this layout is set up once.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0. That lets a vertex carry
    // its colour in four bytes.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    glBindVertexArray(0);
    // Holds no attributes, but a core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &emptyArray);
    if (upscaleProgram.Valid()) {
        upscaleProgram.Use();
        glUniform1i(upscaleProgram.Location("uScene"), static_cast<GLint>(TextureUnit));
        glUseProgram(0);
    }
    // A 1x1 map gives DrawScene a depth texture to bind when no shadow pass has run yet.
    EnsureShadowMap(1);
}

// Names still at 0, such as the scene target's when nothing was ever drawn scaled, are ignored by
// the delete calls.
GlRenderer::Impl::~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &dynamicArray);
    glDeleteBuffers(1, &dynamicBuffer);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteVertexArrays(1, &emptyArray);
}

// Builds the variant on first request and returns null if it did not compile or link. Bits must be
// below VariantCount. The pointer stays valid for the life of Impl, because the array does not
// move.
MeshVariant* GlRenderer::Impl::Variant(unsigned bits) {
    MeshVariant& variant = meshVariants[bits];
    if (!variant.tried) {
        variant.tried = true;
        std::string defines;
        const char* names[] = {"LIT", "TEXTURED", "FOG", "SHADOWS", "TWO_SIDED"};
        // Bits 5 (lit and fog) produce the lines "#define LIT" and "#define FOG".
        for (unsigned bit = 0; bit < 5; ++bit) {
            if ((bits & (1u << bit)) != 0) {
                defines += std::string("#define ") + names[bit] + "\n";
            }
        }
        variant.program = std::make_unique<GlProgram>(GlShaderSources::MeshVertex(),
                                                      GlShaderSources::MeshFragment(), "mesh", defines);
        const GlProgram& m = *variant.program;
        if (m.Valid()) {
            variant.uniforms = {m.Location("uViewProjection"), m.Location("uLightViewProjection"),
                                m.Location("uToSun"),          m.Location("uSunColor"),
                                m.Location("uAmbientSky"),     m.Location("uAmbientGround"),
                                m.Location("uShadowStrength"), m.Location("uFogColor"),
                                m.Location("uFogRange"),       m.Location("uCameraPosition"),
                                m.Location("uCameraForward")};
            m.Use();
            glUniform1i(m.Location("uTexture"), static_cast<GLint>(TextureUnit));
            glUniform1i(m.Location("uShadowMap"), static_cast<GLint>(ShadowUnit));
            // A build can happen in the middle of a scene. The new variant cannot be activeMesh
            // yet, so UseMeshVariant binds it afterwards; a failed build does not touch the bound
            // program.
            glUseProgram(0);
        }
    }
    return variant.program != nullptr && variant.program->Valid() ? &variant : nullptr;
}

// Collects only the features the batch needs. Two-sided and shadow bits go with lit shading alone,
// so unlit batches share fewer programs. A lit, textured batch with culling off that receives
// shadows, without fog, gives 1 + 2 + 16 + 8 = 27.
unsigned GlRenderer::Impl::VariantFor(const FramePacket& packet, const MeshBatch& batch) const {
    unsigned bits = 0;
    if (batch.shading == Shading::Lit) {
        bits |= VariantLit | (batch.cull == CullMode::Off ? VariantTwoSided : 0u);
        if (packet.shadows && batch.receiveShadows) {
            bits |= VariantShadows;
        }
    }
    if (batch.texture != nullptr) {
        bits |= VariantTextured;
    }
    if (packet.fog && batch.fog) {
        bits |= VariantFog;
    }
    return bits;
}

bool GlRenderer::Impl::EnsureSceneTarget(int width, int height) {
    // The size usually stays the same between frames, and then nothing is reallocated.
    if (width == sceneWidth && height == sceneHeight && sceneFramebuffer != 0) {
        return true;
    }
    if (sceneFramebuffer == 0) {
        glGenFramebuffers(1, &sceneFramebuffer);
        glGenTextures(1, &sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
    }
    sceneWidth = width;
    sceneHeight = height;
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks, and would leave it
    // incomplete. Clamping below keeps the stretched picture from blending in its opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    // Render has already noted its target and expects it to be bound still, so the binding is put
    // back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::Warning("engine.GlRenderer", "The scaled scene target is not complete; drawing at full size");
        // Clearing the size makes the next call try again instead of taking the early return with
        // an incomplete target.
        sceneWidth = 0;
        sceneHeight = 0;
    }
    return complete;
}

void GlRenderer::Impl::EnsureShadowMap(int resolution) {
    // Changing the resolution reallocates the same texture object; the names are created once.
    if (resolution == shadowResolution) {
        return;
    }
    if (shadowTexture == 0) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
    }
    shadowResolution = resolution;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits are plenty over the sun's short depth range and halve what each filtered tap reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shadowFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, shadowFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the reference depth is at or before the stored
    // one, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so none may be drawn to or read from. This setting belongs to
    // the framebuffer object and lasts with it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Puts the instances of the whole frame into one buffer. It has to run before the shadow and scene
// passes, as DrawMeshBatch points into this buffer by firstInstance.
void GlRenderer::Impl::UploadInstances(const FramePacket& packet) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(packet.instances.size() * sizeof(MeshInstance));
    if (bytes > instanceCapacity) {
        // 100 instances reserve room for 150 + 64 = 214, so small changes in the count do not
        // resize the store.
        instanceCapacity = bytes * 3 / 2 + static_cast<GLsizeiptr>(64 * sizeof(MeshInstance));
    }
    // Orphaning the store lets the driver keep drawing last frame's data while we write.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, packet.instances.data());
    }
}

// Called once for world vertices and again for screen vertices. The fresh store lets the second
// upload go ahead without overwriting what the world draws still read. Batches drawn afterwards
// index into the latest upload only.
void GlRenderer::Impl::UploadDynamic(const std::vector<DynamicVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex));
    if (bytes > dynamicCapacity) {
        dynamicCapacity = bytes * 3 / 2 + static_cast<GLsizeiptr>(1024 * sizeof(DynamicVertex));
    }
    glBufferData(GL_ARRAY_BUFFER, dynamicCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    }
}

// Draws one batch of instances with whatever program and state the caller has set, so the shadow,
// opaque and transparent passes can share it. A mesh the cache cannot hold, an empty mesh or an
// empty batch is skipped and not counted.
void GlRenderer::Impl::DrawMeshBatch(const MeshBatch& batch) {
    const GlMeshCache::Entry* entry = meshes.Get(*batch.mesh);
    if (entry == nullptr || entry->indexCount == 0 || batch.instanceCount == 0) {
        return;
    }
    glBindVertexArray(entry->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // The instanced draw call takes no first instance, so the attribute pointers start at the
    // batch's first one: firstInstance 10 skips ten whole MeshInstance records.
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, here 3 to 6, at byte offsets 0, 16, 32 and
    // 48 within the model matrix. GlMeshCache::Upload enabled these locations and made them per
    // instance.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + column * 16));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, uvTransform)));
    glDrawElementsInstanced(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++drawCalls;
}

// Renders the casters' depth as seen from the sun, then binds target again. It leaves the
// viewport, the scissor test and the current program changed, and Render and DrawScene set those
// anew.
void GlRenderer::Impl::DrawShadows(const FramePacket& packet, GLint target) {
    EnsureShadowMap(packet.shadowResolution);
    // Soft shadows compare the four nearest texels and blend them; hard ones compare one.
    const GLint filter = packet.softShadows ? GL_LINEAR : GL_NEAREST;
    if (filter != shadowFilter) {
        shadowFilter = filter;
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowResolution, shadowResolution);
    // glClear obeys the scissor and the depth mask, so both must be open for the whole map to be
    // reset.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters stay off the outermost texels, which the lookups beside the map clamp to.
    glScissor(1, 1, shadowResolution - 2, shadowResolution - 2);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, more on steep slopes, so that a lit surface does not
    // shade itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    // The sun's view keeps the scene camera's handedness, so front faces run clockwise here too.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    depthProgram.Use();
    glUniformMatrix4fv(depthViewProjection, 1, GL_FALSE, packet.lightViewProjection.m.data());
    for (const MeshBatch& batch : packet.shadowBatches) {
        // Batches with another cull mode draw both faces, so thin or open shapes cast from either
        // side.
        if (batch.cull == CullMode::Back) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        DrawMeshBatch(batch);
    }
    // The scissor has to be off again here, since a scaled scene clears its whole target without
    // setting one.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Makes the batch's variant current. Frame uniforms are sent only when the variant changes, so
// neighbouring batches of the same kind cost one comparison.
void GlRenderer::Impl::UseMeshVariant(const FramePacket& packet, const MeshBatch& batch) {
    MeshVariant* variant = Variant(VariantFor(packet, batch));
    // A broken variant falls back to the plain unlit one, so the mesh stays visible. Render has
    // checked Ready(), so variant 0 is not null here.
    if (variant == nullptr) {
        variant = Variant(0);
    }
    if (variant != activeMesh) {
        activeMesh = variant;
        SetMeshFrameUniforms(packet, *variant);
    }
}

void GlRenderer::Impl::SetMeshFrameUniforms(const FramePacket& packet, const MeshVariant& variant) {
    variant.program->Use();
    const MeshUniforms& u = variant.uniforms;
    // Column vectors: the view is applied first, then the projection.
    const Matrix4x4 viewProjection = packet.projection * packet.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, packet.lightViewProjection.m.data());
    SetVector(u.toSun, packet.toSun);
    // Without a sun the light turns black, and no separate shader variant is needed.
    SetColor(u.sunColor, packet.hasSun ? packet.sunColor : Color::Black());
    SetColor(u.ambientSky, packet.ambientSky);
    SetColor(u.ambientGround, packet.ambientGround);
    glUniform1f(u.shadowStrength, packet.shadowStrength);
    SetColor(u.fogColor, packet.fogColor);
    // Keeps the end beyond the start: start 20 with end 10 is sent as 20 and 20.001.
    glUniform2f(u.fogRange, packet.fogStart,
                packet.fogEnd > packet.fogStart ? packet.fogEnd : packet.fogStart + 1e-3f);
    SetVector(u.cameraPosition, packet.cameraPosition);
    SetVector(u.cameraForward, packet.cameraForward);
}

// Binds to the active texture unit, which DrawScene has set to TextureUnit. Culling is set for
// each batch, as the one before may have wanted the opposite.
void GlRenderer::Impl::SetMeshBatchState(const MeshBatch& batch) {
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture));
    if (batch.cull == CullMode::Back) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Draws an opaque batch in two steps: first with the shadow lookup, clipped to each region, then
// everywhere without it. The second step relies on both variants giving a vertex the same depth,
// so that pixels already drawn fail the strict test.
void GlRenderer::Impl::DrawInShadowRegions(const FramePacket& packet, const MeshBatch& batch) {
    const ShadowRegions& regions = packet.shadowRegions;
    // The strict test throughout: a decal lying flat on the surface, drawn before it at the same
    // depth, then stays whole across a region's edge instead of showing only outside the regions.
    glDepthFunc(GL_LESS);
    if (regions.Count() > 0) {
        UseMeshVariant(packet, batch);
        SetMeshBatchState(batch);
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < regions.Count(); ++i) {
            const ScreenRegion& r = regions.Region(i);
            // Regions are fractions of the scene area, rounded outwards so no edge pixel is lost:
            // with sceneW 333, 0.25 to 0.5 is 83.25 to 166.5 and becomes 83 to 167.
            const auto x0 = static_cast<int>(std::floor(r.x0 * static_cast<float>(sceneW)));
            const auto y0 = static_cast<int>(std::floor(r.y0 * static_cast<float>(sceneH)));
            const auto x1 = static_cast<int>(std::ceil(r.x1 * static_cast<float>(sceneW)));
            const auto y1 = static_cast<int>(std::ceil(r.y1 * static_cast<float>(sceneH)));
            // An empty rectangle would still cost a draw call. Overlapping regions are harmless,
            // as the strict test rejects the second drawing of a pixel.
            if (x1 > x0 && y1 > y0) {
                glScissor(sceneX + x0, sceneY + y0, x1 - x0, y1 - y0);
                DrawMeshBatch(batch);
            }
        }
        // The plain step below must cover the whole scene area again, not the last region.
        if (sceneScissored) {
            glScissor(sceneX, sceneY, sceneW, sceneH);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The rest without the lookup: what the regions drew holds the same depth and fails the
        // strict test, so no pixel is shaded twice.
    }
    MeshBatch plain = batch;
    // Changing a copy makes VariantFor leave out the shadow bit, while the packet stays as it was.
    plain.receiveShadows = false;
    UseMeshVariant(packet, plain);
    SetMeshBatchState(plain);
    DrawMeshBatch(plain);
    // Back to the test DrawScene set, which the batches after this one expect.
    glDepthFunc(GL_LEQUAL);
}

// Starts a run of dynamic draws. Both active pointers are cleared: the dynamic one because matrix
// or fog may differ from the last run, the mesh one because a dynamic program is about to replace
// the mesh program.
void GlRenderer::Impl::BeginDynamic(const FramePacket& packet, const Matrix4x4& viewProjection, bool fog) {
    dynamicPacket = &packet;
    dynamicViewProjection = viewProjection;
    dynamicFog = fog;
    activeDynamic = nullptr;
    activeMesh = nullptr;
    glBindVertexArray(dynamicArray);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::DrawDynamic(const DynamicBatch& batch) {
    // Text is tested first, so a text batch without a texture still gets the text program and the
    // refused text and solid pair cannot come up.
    const unsigned kind = batch.kind == DynamicKind::Text ? DynamicText
                          : batch.texture == nullptr      ? DynamicSolid
                                                          : 0u;
    const unsigned bits = kind | (dynamicFog ? DynamicFog : 0u);
    const DynamicVariant& variant = dynamicVariants[bits];
    // Matrix and fog are sent when the variant changes; later batches of the same kind only set
    // texture and blending.
    if (&variant != activeDynamic) {
        activeDynamic = &variant;
        variant.program->Use();
        const DynamicUniforms& u = variant.uniforms;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, dynamicViewProjection.m.data());
        if (dynamicFog) {
            const FramePacket& packet = *dynamicPacket;
            SetColor(u.fogColor, packet.fogColor);
            glUniform2f(u.fogRange, packet.fogStart,
                        packet.fogEnd > packet.fogStart ? packet.fogEnd : packet.fogStart + 1e-3f);
            SetVector(u.cameraPosition, packet.cameraPosition);
            SetVector(u.cameraForward, packet.cameraForward);
        }
    }
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture));
    SetBlend(batch.blend);
    // firstVertex counts from the start of the last UploadDynamic, so the matching vertex list
    // must be the one uploaded.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                 static_cast<GLsizei>(batch.vertexCount));
    ++drawCalls;
}

// Stretches the scaled scene over the game area with one triangle. Render binds the real target
// before calling it. Viewport and scissor end up as they do after an unscaled scene, so the screen
// batches draw the same way in both cases.
void GlRenderer::Impl::Upscale(const RenderViewport& viewport) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    // The target's depth holds nothing useful for this triangle, and the scene colour must replace
    // the pixels instead of blending with them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    upscaleProgram.Use();
    glActiveTexture(GL_TEXTURE0 + TextureUnit);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because the unique_ptr needs its full type to delete it.
GlRenderer::~GlRenderer() = default;

// False if any program that the constructor builds is broken. Mesh variants built later do not
// count, as they have a fallback.
bool GlRenderer::Ready() const {
    return _impl->meshReady && _impl->depthProgram.Valid() && _impl->DynamicReady() &&
           _impl->upscaleProgram.Valid();
}

int GlRenderer::DrawCallsLastFrame() const {
    return _impl->drawCalls;
}

std::string GlRenderer::Describe() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version != nullptr ? version : "?") + " (" +
           (renderer != nullptr ? renderer : "?") + ")";
}

// Draws opaque batches first, with depth writes, then transparent meshes and world sprites in the
// packet's order. It expects the framebuffer, viewport, clear and winding to be set by Render.
void GlRenderer::Impl::DrawScene(const FramePacket& packet) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    const Matrix4x4 viewProjection = packet.projection * packet.view;
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Leaves the colour unit active, because the texture binds that follow go to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0 + TextureUnit);
    // The shadow pass or the last frame left another program bound, so the first batch must bind
    // its own.
    activeMesh = nullptr;
    // When shadows may fall anywhere, splitting a batch by regions would only add draws, so the
    // normal path is taken.
    const bool regions = packet.shadows && !packet.shadowRegions.Anywhere();
    for (const MeshBatch& batch : packet.opaqueBatches) {
        if (regions && batch.shadowsInRegions) {
            DrawInShadowRegions(packet, batch);
            continue;
        }
        UseMeshVariant(packet, batch);
        SetMeshBatchState(batch);
        DrawMeshBatch(batch);
    }

    UploadDynamic(packet.worldVertices);
    glEnable(GL_BLEND);
    // Transparent surfaces are still hidden by opaque ones but do not hide each other, so the
    // order of drawing decides how they blend.
    glDepthMask(GL_FALSE);
    bool dynamicBegun = false;
    for (const TransparentDraw& draw : packet.transparentOrder) {
        if (draw.dynamic) {
            // A mesh draw changes the vertex array, culling and program, so the next dynamic draw
            // must begin again. The sequence sprite, sprite, mesh, sprite begins twice.
            if (!dynamicBegun) {
                BeginDynamic(packet, viewProjection, packet.fog);
                dynamicBegun = true;
            }
            DrawDynamic(packet.worldBatches[draw.index]);
        } else {
            const MeshBatch& batch = packet.transparentBatches[draw.index];
            dynamicBegun = false;
            SetBlend(batch.blend);
            UseMeshVariant(packet, batch);
            SetMeshBatchState(batch);
            DrawMeshBatch(batch);
        }
    }
    // A depth clear has no effect while the mask is off.
    glDepthMask(GL_TRUE);
}

// Draws the packet into the framebuffer bound on entry, inside the viewport's game area. Unless
// the programs are ready, it only clears that target to black.
void GlRenderer::Render(const FramePacket& packet, const RenderViewport& viewport) {
    Impl& gl = *_impl;
    gl.drawCalls = 0;
    GLint target = 0;
    // Shadow and scaled passes switch framebuffers, and the bound one may be an offscreen target
    // instead of the default 0, so it is remembered.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    // The letterbox bars go black; when the game area fills the drawable there are none to clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool bars = viewport.x != 0 || viewport.y != 0 || viewport.width != viewport.targetWidth ||
                      viewport.height != viewport.targetHeight;
    if (bars || !Ready()) {
        glViewport(0, 0, viewport.targetWidth, viewport.targetHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!Ready()) {
        return;
    }

    gl.UploadInstances(packet);
    if (packet.hasCamera && packet.shadows && !packet.shadowBatches.empty()) {
        gl.DrawShadows(packet, target);
        if (gl.waitForShadowMap) {
            glFinish();
        }
    }

    // The 3D scene draws into its own smaller target when the render scale asks for fewer pixels.
    const float scale = RenderSettings::RenderScale();
    // A viewport of 1080x1920 at scale 0.75 gives 810x1440; a tiny scale still leaves one pixel.
    const int sceneWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(viewport.width) * scale)));
    const int sceneHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(viewport.height) * scale)));
    // The target is requested last, so nothing is allocated for an unscaled frame, and a target
    // that fails simply means drawing at full size.
    const bool scaled = packet.hasCamera &&
                        (sceneWidth != viewport.width || sceneHeight != viewport.height) &&
                        gl.EnsureSceneTarget(sceneWidth, sceneHeight);
    // Drawn at full size, the scene keeps to the game area by the scissor; a scaled one fills its target.
    gl.sceneX = scaled ? 0 : viewport.x;
    gl.sceneY = scaled ? 0 : viewport.y;
    gl.sceneW = scaled ? sceneWidth : viewport.width;
    gl.sceneH = scaled ? sceneHeight : viewport.height;
    gl.sceneScissored = !scaled;
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.sceneFramebuffer);
    } else {
        glScissor(gl.sceneX, gl.sceneY, gl.sceneW, gl.sceneH);
        // The scissor also limits the clear below, so the background colour does not spill into
        // the black bars.
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(gl.sceneX, gl.sceneY, gl.sceneW, gl.sceneH);
    const Color& sky = packet.hasCamera ? packet.background : Color::Black();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // DrawScene switches culling on per batch but relies on this winding, as the shadow pass may
    // not have run to set it.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    if (packet.hasCamera) {
        gl.DrawScene(packet);
    }
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        gl.Upscale(viewport);
    }

    if (!packet.screenBatches.empty()) {
        gl.UploadDynamic(packet.screenVertices);
        // Screen vertices are in the packet's own pixel size, with the origin at the bottom left,
        // and the viewport stretches that onto the game area. Being drawn after the upscale, they
        // stay sharp at a low render scale.
        const Matrix4x4 screen = Matrix4x4::Orthographic(0.0f, static_cast<float>(packet.width), 0.0f,
                                                         static_cast<float>(packet.height), -1.0f, 1.0f);
        gl.BeginDynamic(packet, screen, false);
        // Without a depth test, later screen batches cover earlier ones.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        for (const DynamicBatch& batch : packet.screenBatches) {
            gl.DrawDynamic(batch);
        }
    }

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
    // The first sweep comes with frame 300, then every 300 more; frames that returned early are
    // not counted. Sweeping after the draws means no cache entry vanishes while a batch is using
    // it.
    if (++gl.frames % SweepInterval == 0) {
        gl.meshes.Sweep();
        gl.textures.Sweep();
    }
}

} // namespace engine
