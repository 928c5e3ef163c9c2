#pragma once

#include "engine/core/Color.h"

namespace engine {

// Scene-wide look: ambient light, fog and shadow quality. Reset with the runtime.
class RenderSettings {
public:
    // Ambient light from above and from below; surfaces in between take a mix by their normal.
    static Color AmbientSky();
    static Color AmbientGround();
    static void SetAmbient(const Color& sky, const Color& ground);

    // Linear fog by distance from the camera.
    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(const Color& color);
    static float FogStart();
    static float FogEnd();
    static void SetFogRange(float start, float end);

    // Sun shadows are drawn this far in front of the camera.
    static float ShadowDistance();
    static void SetShadowDistance(float distance);
    // A quality switch over every light's shadows.
    static bool ShadowsEnabled();
    static void SetShadowsEnabled(bool enabled);
    // Off: a light that asks for soft shadows gets hard ones (one shadow-map texel compared
    // instead of the four nearest blended).
    static bool SoftShadowsAllowed();
    static void SetSoftShadowsAllowed(bool allowed);
    static int ShadowResolution();
    static void SetShadowResolution(int pixels);

    // The 3D scene draws at this fraction of the game area's pixels in each direction and is then
    // stretched to it; the interface always draws at full size. Held within [MinRenderScale, 1].
    static constexpr float MinRenderScale = 0.75f;
    static float RenderScale();
    static void SetRenderScale(float scale);
};

} // namespace engine
