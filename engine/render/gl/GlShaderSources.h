#pragma once

namespace engine {

// The backend's shaders, written once: GlProgram puts the version line (GLSL 330 core on the
// desktop, GLSL ES 300 in the browser) in front.
class GlShaderSources {
public:
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* DepthVertex();
    static const char* DepthFragment();
    static const char* DynamicVertex();
    static const char* DynamicFragment();
    static const char* UpscaleVertex();
    static const char* UpscaleFragment();
};

} // namespace engine
