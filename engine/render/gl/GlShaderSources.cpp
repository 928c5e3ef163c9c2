/*
 * Supplies the GLSL bodies of four programs: instanced meshes, the depth-only shadow pass, dynamic
 * geometry and the stretch to the screen. The outputs of a vertex stage match the inputs of its
 * fragment stage by name and sit behind the same defines, so both must be built with one set of
 * defines. The mesh fragment stage compares against the depth that the shadow pass leaves. Fog
 * uses one formula in the mesh and dynamic shaders.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

// The mesh shaders come in variants chosen by defines (LIT, TEXTURED, FOG, SHADOWS, TWO_SIDED), so
// a fragment runs only the work its batch needs: software rasterizers and small phone GPUs pay for
// every branch. Light and fog are worked out per vertex; the fragment stage only blends them with
// the shadow lookup.
const char* GlShaderSources::MeshVertex() {
    // The normal is divided by the squared column lengths before the matrix multiplies it: with x
    // scaled by 2, its x part is divided by 4 and then doubled, leaving the inverse scale of a
    // half. The 1e-8 floor prevents a division by zero when an axis is scaled flat. uToSun must be
    // unit length. Fog grows with depth along the camera's forward axis, not with distance: a
    // range of 10 to 50 gives 0.5 at depth 30, and its ends must differ.
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;

// The instance's colour is the same over a triangle, so it is multiplied into the light here: the
// product interpolates to what the fragment stage would make of the two, for fewer varyings and
// less work per fragment. Unlit: the colour; lit without shadows: the lit colour; lit with shadows:
// the part in ambient light, with the sun's part beside it (rgb, and the sun's facing in a) for the
// lookup to scale. Drawn two-sided, the back's own light comes along.
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
#ifdef TWO_SIDED
out vec4 vColorBack;
#endif
#ifdef SHADOWS
out vec4 vSun;
#ifdef TWO_SIDED
out vec4 vSunBack;
#endif
#endif
#endif
#ifdef SHADOWS
// Shadow-map coordinates and depth: the sun's projection is orthographic, so they are affine in
// the position and interpolate exactly.
out vec3 vShadowCoord;
#endif
#ifdef FOG
// The fog amount before clamping: it is affine in the world position, so interpolation is exact.
out float vFog;
#endif
// Variants must agree to the bit on depth: a large receiver is drawn by two of them, one inside the
// shadow regions and one with a strict depth test everywhere else.
invariant gl_Position;

#ifdef LIT
// The instance's colour in `ambient` light and a sun met at `direct` (its facing): all of it in
// `color`, or with shadows only the ambient part there and the sun's part, facing in a, in `sun`.
void Light(vec3 ambient, float direct, out vec4 color, out vec4 sun) {
#ifdef SHADOWS
    color = vec4(iColor.rgb * ambient, iColor.a);
    sun = vec4(iColor.rgb * uSunColor * direct, direct);
#else
    color = vec4(iColor.rgb * (ambient + uSunColor * direct), iColor.a);
    sun = vec4(0.0);
#endif
}
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef TEXTURED
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
#endif
#ifdef LIT
    // The inverse transpose of a rotation-and-scale matrix is the matrix over the squared scale.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    float toSun = dot(n, uToSun);
    vec4 sun;
    Light(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5), max(toSun, 0.0), vColor, sun);
#ifdef SHADOWS
    vSun = sun;
#endif
#ifdef TWO_SIDED
    vec4 sunBack;
    Light(mix(uAmbientGround, uAmbientSky, 0.5 - n.y * 0.5), max(-toSun, 0.0), vColorBack, sunBack);
#ifdef SHADOWS
    vSunBack = sunBack;
#endif
#endif
#else
    vColor = iColor;
#endif
#ifdef SHADOWS
    vShadowCoord = (uLightViewProjection * world).xyz * 0.5 + 0.5;
#endif
#ifdef FOG
    vFog = (dot(world.xyz - uCameraPosition, uCameraForward) - uFogRange.x) / (uFogRange.y - uFogRange.x);
#endif
    gl_Position = uViewProjection * world;
}
)";
}

const char* GlShaderSources::MeshFragment() {
    // Visibility is 1 in the sun and 0 in full shadow: at a uShadowStrength of 0.6 a hidden point
    // keeps 0.4 of its sun and all its ambient light. The depth bias shrinks from 0.0015 at
    // grazing light to 0.0004 facing the sun, because a grazed surface changes depth more across
    // one shadow texel and would otherwise shadow itself. The texture multiplies the summed light;
    // fog comes last and leaves alpha alone.
    return R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
#ifdef TWO_SIDED
in vec4 vColorBack;
#endif
#ifdef SHADOWS
in vec4 vSun;
#ifdef TWO_SIDED
in vec4 vSunBack;
#endif
#endif
#endif
#ifdef SHADOWS
in vec3 vShadowCoord;
uniform float uShadowStrength;
uniform highp sampler2DShadow uShadowMap;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif

layout(location = 0) out vec4 oColor;

#ifdef SHADOWS
// One hardware-compared tap, no branches: the map's own filter gives the edge (bilinear for soft
// shadows, a texel's step for hard ones), which costs a software rasterizer far less than several
// taps. The map's outermost texels are kept clear, so lookups beside the map read lit; beyond its
// far side (step) is lit as well.
float Visibility(float facing) {
    vec3 p = vec3(vShadowCoord.xy, vShadowCoord.z - mix(0.0015, 0.0004, facing));
    return max(texture(uShadowMap, p), step(1.0, p.z));
}
#endif

void main() {
#if defined(LIT) && defined(TWO_SIDED)
    vec4 color = gl_FrontFacing ? vColor : vColorBack;
#else
    vec4 color = vColor;
#endif
#if defined(LIT) && defined(SHADOWS)
#ifdef TWO_SIDED
    vec4 sun = gl_FrontFacing ? vSun : vSunBack;
#else
    vec4 sun = vSun;
#endif
    color.rgb += sun.rgb * (1.0 - uShadowStrength * (1.0 - Visibility(sun.a)));
#endif
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    vec3 rgb = color.rgb;
#ifdef FOG
    rgb = mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#endif
    oColor = vec4(rgb, color.a);
}
)";
}

// Depth only: the sun's shadow map.
const char* GlShaderSources::DepthVertex() {
    // Locations 1 and 2 are skipped so that the instance matrix keeps the numbers it has in the
    // mesh shader. uViewProjection must hold the matrix the mesh shader gets as
    // uLightViewProjection, or its lookups land on the wrong texels.
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;

uniform mat4 uViewProjection;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";
}

const char* GlShaderSources::DepthFragment() {
    // The body is empty because depth is written from gl_Position without the shader's help, and
    // no colour output is declared.
    return R"(
void main() {
}
)";
}

// Particles, trails, world and screen text in variants by define: TEXT (the font atlas's distance
// field), SOLID (the colour alone, for shapes without a texture: most of the interface's panels,
// where a software rasterizer would otherwise fetch a white texel for every pixel), else a sprite
// texture times the colour; and FOG.
const char* GlShaderSources::DynamicVertex() {
    // There is no model matrix: positions arrive already placed, and with FOG they must be in
    // world space, since the camera position is subtracted from them.
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
#ifdef FOG
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out float vFog;
#endif

out vec2 vUv;
out vec4 vColor;

void main() {
#ifdef FOG
    vFog = (dot(aPosition - uCameraPosition, uCameraForward) - uFogRange.x) / (uFogRange.y - uFogRange.x);
#endif
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

const char* GlShaderSources::DynamicFragment() {
    // With the distance changing by 0.1 per pixel, width is 0.07 and the alpha factor climbs from
    // 0 at 0.43 to 1 at 0.57. The 0.001 floor keeps the two edges apart where the distance is
    // flat, as smoothstep is undefined for equal edges. TEXT wins over SOLID.
    return R"(
in vec2 vUv;
in vec4 vColor;
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif

uniform sampler2D uTexture;

layout(location = 0) out vec4 oColor;

void main() {
#ifdef TEXT
    // The atlas holds distances to the outline (0.5 on it); a smooth step one pixel wide.
    float distanceToEdge = texture(uTexture, vUv).r;
    float width = max(fwidth(distanceToEdge) * 0.7, 0.001);
    vec4 color = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - width, 0.5 + width, distanceToEdge));
#elif defined(SOLID)
    vec4 color = vColor;
#else
    vec4 color = texture(uTexture, vUv) * vColor;
#endif
#ifdef FOG
    color.rgb = mix(color.rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#endif
    // No discard of clear texels: these draws write no depth, so a blended zero changes nothing,
    // and a shader that may discard costs the software rasterizer its fast paths.
    oColor = color;
}
)";
}

// The scaled scene stretched onto the screen: one triangle larger than the screen (no diagonal seam,
// no pixel drawn twice) whose corners come from the vertex index, so no buffer is needed.
const char* GlShaderSources::UpscaleVertex() {
    // Drawn as three vertices, indices 0, 1 and 2 give corners (0,0), (4,0) and (0,4), so
    // positions (-1,-1), (3,-1) and (-1,3). At the screen's right edge x is 1 and the texture
    // coordinate 1, so the screen spans the scene exactly once.
    return R"(
out vec2 vUv;

void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";
}

const char* GlShaderSources::UpscaleFragment() {
    // Alpha is copied with the colour, and the filter set on the scene texture decides how
    // stretched pixels blend.
    return R"(
in vec2 vUv;

uniform sampler2D uScene;

layout(location = 0) out vec4 oColor;

void main() {
    oColor = texture(uScene, vUv);
}
)";
}

} // namespace engine
