#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/FramePacket.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"

#include <cstddef>

namespace engine {

namespace {

constexpr GLuint TextureUnit = 0;
constexpr GLuint ShadowUnit = 1;
constexpr int SweepInterval = 300; // frames between freeing GPU copies of deleted meshes

struct MeshUniforms {
    int viewProjection, lightViewProjection, lit, textured, texture, toSun, sunColor, ambientSky,
        ambientGround, shadows, softShadows, shadowStrength, shadowTexel, shadowMap, fog, fogColor, fogRange,
        cameraPosition;
};

struct DynamicUniforms {
    int viewProjection, text, texture, fog, fogColor, fogRange, cameraPosition;
};

void SetVector(int location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

void SetColor(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

struct GlRenderer::Impl {
    GlProgram meshProgram{GlShaderSources::MeshVertex(), GlShaderSources::MeshFragment(), "mesh"};
    GlProgram shadowProgram{GlShaderSources::ShadowVertex(), GlShaderSources::ShadowFragment(), "shadow"};
    GlProgram dynamicProgram{GlShaderSources::DynamicVertex(), GlShaderSources::DynamicFragment(), "dynamic"};
    MeshUniforms mesh{};
    DynamicUniforms dynamic{};
    GlMeshCache meshes;
    GlTextureCache textures;
    GLuint instanceBuffer = 0;
    GLsizeiptr instanceCapacity = 0;
    GLuint dynamicArray = 0;
    GLuint dynamicBuffer = 0;
    GLsizeiptr dynamicCapacity = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    int shadowResolution = 0;
    int drawCalls = 0;
    int frames = 0;

    Impl();
    ~Impl();
    void EnsureShadowMap(int resolution);
    void UploadInstances(const FramePacket& packet);
    void UploadDynamic(const std::vector<DynamicVertex>& vertices);
    void DrawMeshBatch(const MeshBatch& batch);
    void DrawShadows(const FramePacket& packet, GLint target);
    void SetMeshFrameUniforms(const FramePacket& packet);
    void SetMeshBatchUniforms(const FramePacket& packet, const MeshBatch& batch);
    void DrawDynamic(const DynamicBatch& batch);
};

GlRenderer::Impl::Impl() {
    const GlProgram& m = meshProgram;
    mesh = {m.Location("uViewProjection"),
            m.Location("uLightViewProjection"),
            m.Location("uLit"),
            m.Location("uTextured"),
            m.Location("uTexture"),
            m.Location("uToSun"),
            m.Location("uSunColor"),
            m.Location("uAmbientSky"),
            m.Location("uAmbientGround"),
            m.Location("uShadows"),
            m.Location("uSoftShadows"),
            m.Location("uShadowStrength"),
            m.Location("uShadowTexel"),
            m.Location("uShadowMap"),
            m.Location("uFog"),
            m.Location("uFogColor"),
            m.Location("uFogRange"),
            m.Location("uCameraPosition")};
    const GlProgram& d = dynamicProgram;
    dynamic = {d.Location("uViewProjection"), d.Location("uText"),
               d.Location("uTexture"),        d.Location("uFog"),
               d.Location("uFogColor"),       d.Location("uFogRange"),
               d.Location("uCameraPosition")};
    if (meshProgram.Valid()) {
        meshProgram.Use();
        glUniform1i(mesh.texture, static_cast<GLint>(TextureUnit));
        glUniform1i(mesh.shadowMap, static_cast<GLint>(ShadowUnit));
    }
    if (dynamicProgram.Valid()) {
        dynamicProgram.Use();
        glUniform1i(dynamic.texture, static_cast<GLint>(TextureUnit));
    }
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &dynamicArray);
    glGenBuffers(1, &dynamicBuffer);
    glBindVertexArray(dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    glBindVertexArray(0);
    EnsureShadowMap(1);
}

GlRenderer::Impl::~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &dynamicArray);
    glDeleteBuffers(1, &dynamicBuffer);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
}

void GlRenderer::Impl::EnsureShadowMap(int resolution) {
    if (resolution == shadowResolution) {
        return;
    }
    if (shadowTexture == 0) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
    }
    shadowResolution = resolution;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GlRenderer::Impl::UploadInstances(const FramePacket& packet) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(packet.instances.size() * sizeof(MeshInstance));
    if (bytes > instanceCapacity) {
        instanceCapacity = bytes * 3 / 2 + static_cast<GLsizeiptr>(64 * sizeof(MeshInstance));
    }
    // Orphaning the store lets the driver keep drawing last frame's data while we write.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, packet.instances.data());
    }
}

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

void GlRenderer::Impl::DrawMeshBatch(const MeshBatch& batch) {
    const GlMeshCache::Entry* entry = meshes.Get(*batch.mesh);
    if (entry == nullptr || entry->indexCount == 0 || batch.instanceCount == 0) {
        return;
    }
    glBindVertexArray(entry->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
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

void GlRenderer::Impl::DrawShadows(const FramePacket& packet, GLint target) {
    EnsureShadowMap(packet.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowResolution, shadowResolution);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram.Use();
    glUniformMatrix4fv(shadowProgram.Location("uLightViewProjection"), 1, GL_FALSE,
                       packet.lightViewProjection.m.data());
    for (const MeshBatch& batch : packet.shadowBatches) {
        DrawMeshBatch(batch);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void GlRenderer::Impl::SetMeshFrameUniforms(const FramePacket& packet) {
    meshProgram.Use();
    const Matrix4x4 viewProjection = packet.projection * packet.view;
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(mesh.lightViewProjection, 1, GL_FALSE, packet.lightViewProjection.m.data());
    SetVector(mesh.toSun, packet.toSun);
    SetColor(mesh.sunColor, packet.hasSun ? packet.sunColor : Color::Black());
    SetColor(mesh.ambientSky, packet.ambientSky);
    SetColor(mesh.ambientGround, packet.ambientGround);
    glUniform1i(mesh.softShadows, packet.softShadows ? 1 : 0);
    glUniform1f(mesh.shadowStrength, packet.shadowStrength);
    glUniform1f(mesh.shadowTexel, 1.0f / static_cast<float>(shadowResolution > 0 ? shadowResolution : 1));
    SetColor(mesh.fogColor, packet.fogColor);
    glUniform2f(mesh.fogRange, packet.fogStart, packet.fogEnd);
    SetVector(mesh.cameraPosition, packet.cameraPosition);
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0 + TextureUnit);
}

void GlRenderer::Impl::SetMeshBatchUniforms(const FramePacket& packet, const MeshBatch& batch) {
    glUniform1i(mesh.lit, batch.shading == Shading::Lit ? 1 : 0);
    glUniform1i(mesh.textured, batch.texture != nullptr ? 1 : 0);
    glUniform1i(mesh.shadows, packet.shadows && batch.receiveShadows ? 1 : 0);
    glUniform1i(mesh.fog, packet.fog && batch.fog ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture));
    if (batch.cull == CullMode::Back) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void GlRenderer::Impl::DrawDynamic(const DynamicBatch& batch) {
    glUniform1i(dynamic.text, batch.kind == DynamicKind::Text ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture));
    SetBlend(batch.blend);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                 static_cast<GLsizei>(batch.vertexCount));
    ++drawCalls;
}

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Ready() const {
    return _impl->meshProgram.Valid() && _impl->shadowProgram.Valid() && _impl->dynamicProgram.Valid();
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

void GlRenderer::Render(const FramePacket& packet, const RenderViewport& viewport) {
    Impl& gl = *_impl;
    gl.drawCalls = 0;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    // The whole drawable goes black (the letterbox bars), then the game area takes the sky.
    glViewport(0, 0, viewport.targetWidth, viewport.targetHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!Ready()) {
        return;
    }

    gl.UploadInstances(packet);
    if (packet.hasCamera && packet.shadows && !packet.shadowBatches.empty()) {
        gl.DrawShadows(packet, target);
    }

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    const Color& sky = packet.hasCamera ? packet.background : Color::Black();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    if (packet.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        gl.SetMeshFrameUniforms(packet);
        for (const MeshBatch& batch : packet.opaqueBatches) {
            gl.SetMeshBatchUniforms(packet, batch);
            gl.DrawMeshBatch(batch);
        }

        gl.UploadDynamic(packet.worldVertices);
        const Matrix4x4 viewProjection = packet.projection * packet.view;
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        bool meshProgramActive = true;
        for (const TransparentDraw& draw : packet.transparentOrder) {
            if (draw.dynamic) {
                if (meshProgramActive) {
                    gl.dynamicProgram.Use();
                    glUniformMatrix4fv(gl.dynamic.viewProjection, 1, GL_FALSE, viewProjection.m.data());
                    glUniform1i(gl.dynamic.fog, packet.fog ? 1 : 0);
                    SetColor(gl.dynamic.fogColor, packet.fogColor);
                    glUniform2f(gl.dynamic.fogRange, packet.fogStart, packet.fogEnd);
                    SetVector(gl.dynamic.cameraPosition, packet.cameraPosition);
                    glBindVertexArray(gl.dynamicArray);
                    glDisable(GL_CULL_FACE);
                    meshProgramActive = false;
                }
                gl.DrawDynamic(packet.worldBatches[draw.index]);
            } else {
                if (!meshProgramActive) {
                    gl.SetMeshFrameUniforms(packet);
                    meshProgramActive = true;
                }
                const MeshBatch& batch = packet.transparentBatches[draw.index];
                SetBlend(batch.blend);
                gl.SetMeshBatchUniforms(packet, batch);
                gl.DrawMeshBatch(batch);
            }
        }
        glDepthMask(GL_TRUE);
    }

    if (!packet.screenBatches.empty()) {
        gl.UploadDynamic(packet.screenVertices);
        gl.dynamicProgram.Use();
        const Matrix4x4 screen = Matrix4x4::Orthographic(0.0f, static_cast<float>(packet.width), 0.0f,
                                                         static_cast<float>(packet.height), -1.0f, 1.0f);
        glUniformMatrix4fv(gl.dynamic.viewProjection, 1, GL_FALSE, screen.m.data());
        glUniform1i(gl.dynamic.fog, 0);
        glBindVertexArray(gl.dynamicArray);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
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
    if (++gl.frames % SweepInterval == 0) {
        gl.meshes.Sweep();
        gl.textures.Sweep();
    }
}

} // namespace engine
