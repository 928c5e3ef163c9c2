#include "engine/render/gl/GlShaderSources.h"

namespace engine {

const char* GlShaderSources::MeshVertex() {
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

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPosition;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation-and-scale matrix is the matrix over the squared scale.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorldPosition = world.xyz;
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
    vColor = iColor;
    vShadowPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";
}

const char* GlShaderSources::MeshFragment() {
    return R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPosition;

uniform bool uLit;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform bool uShadows;
uniform bool uSoftShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;

layout(location = 0) out vec4 oColor;

float Visibility(float facing) {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    p.z -= mix(0.0015, 0.0004, facing);
    if (!uSoftShadows) {
        return texture(uShadowMap, p);
    }
    // Four filtered taps: a soft edge about three texels wide.
    float o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
                   texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0)));
}

void main() {
    vec4 albedo = vColor;
    if (uTextured) {
        albedo *= texture(uTexture, vUv);
    }
    vec3 rgb = albedo.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        float facing = max(dot(n, uToSun), 0.0);
        float direct = facing;
        if (uShadows && facing > 0.0) {
            direct *= 1.0 - uShadowStrength * (1.0 - Visibility(facing));
        }
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb = albedo.rgb * (ambient + uSunColor * direct);
    }
    if (uFog) {
        float amount = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                             0.0, 1.0);
        rgb = mix(rgb, uFogColor, amount);
    }
    oColor = vec4(rgb, albedo.a);
}
)";
}

const char* GlShaderSources::ShadowVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;

uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";
}

const char* GlShaderSources::ShadowFragment() {
    return R"(
void main() {
}
)";
}

const char* GlShaderSources::DynamicVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;

void main() {
    vWorldPosition = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

const char* GlShaderSources::DynamicFragment() {
    return R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;

uniform bool uText;
uniform sampler2D uTexture;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;

layout(location = 0) out vec4 oColor;

void main() {
    vec4 color;
    if (uText) {
        // The atlas holds distances to the outline (0.5 on it); a smooth step one pixel wide.
        float distanceToEdge = texture(uTexture, vUv).r;
        float width = max(fwidth(distanceToEdge) * 0.7, 0.001);
        color = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - width, 0.5 + width, distanceToEdge));
    } else {
        color = texture(uTexture, vUv) * vColor;
    }
    if (uFog) {
        float amount = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                             0.0, 1.0);
        color.rgb = mix(color.rgb, uFogColor, amount);
    }
    if (color.a <= 0.002) {
        discard;
    }
    oColor = color;
}
)";
}

} // namespace engine
