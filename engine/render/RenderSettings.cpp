/*
 * Holds the current look and quality settings in one runtime service that the static accessors
 * read and write. Setters with limits correct the value before storing it, so readers can use it
 * without checking again.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
// These defaults apply until something sets other values; fog starts off.
struct RenderSettingsState final : RuntimeService {
    Color ambientSky = Color::FromBytes(112, 120, 140);
    Color ambientGround = Color::FromBytes(80, 74, 68);
    bool fog = false;
    Color fogColor = Color::FromBytes(112, 178, 230);
    float fogStart = 40.0f;
    float fogEnd = 120.0f;
    float shadowDistance = 45.0f;
    bool shadows = true;
    bool softShadows = true;
    int shadowResolution = 1024;
    float renderScale = 1.0f;
};

// Fetches the service on each call instead of holding a reference, so the state always belongs to
// the current runtime.
RenderSettingsState& State() {
    return Runtime::Get().Service<RenderSettingsState>();
}
} // namespace

Color RenderSettings::AmbientSky() {
    return State().ambientSky;
}
Color RenderSettings::AmbientGround() {
    return State().ambientGround;
}
void RenderSettings::SetAmbient(const Color& sky, const Color& ground) {
    State().ambientSky = sky;
    State().ambientGround = ground;
}
bool RenderSettings::Fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool enabled) {
    State().fog = enabled;
}
Color RenderSettings::FogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float RenderSettings::FogStart() {
    return State().fogStart;
}
float RenderSettings::FogEnd() {
    return State().fogEnd;
}
void RenderSettings::SetFogRange(float start, float end) {
    State().fogStart = start;
    // Keeps the end beyond the start so that the fog range does not collapse to zero: a range of
    // 50 to 20 is stored as 50 to 50.01.
    State().fogEnd = std::max(end, start + 0.01f);
}
float RenderSettings::ShadowDistance() {
    return State().shadowDistance;
}
void RenderSettings::SetShadowDistance(float distance) {
    State().shadowDistance = std::max(1.0f, distance);
}
bool RenderSettings::ShadowsEnabled() {
    return State().shadows;
}
void RenderSettings::SetShadowsEnabled(bool enabled) {
    State().shadows = enabled;
}
bool RenderSettings::SoftShadowsAllowed() {
    return State().softShadows;
}
void RenderSettings::SetSoftShadowsAllowed(bool allowed) {
    State().softShadows = allowed;
}
int RenderSettings::ShadowResolution() {
    return State().shadowResolution;
}
void RenderSettings::SetShadowResolution(int pixels) {
    // Only the range is enforced: 100 becomes 256, but 1000 stays 1000 and is not rounded to a
    // power of two.
    State().shadowResolution = std::clamp(pixels, 256, 4096);
}

float RenderSettings::RenderScale() {
    return State().renderScale;
}
void RenderSettings::SetRenderScale(float scale) {
    // A request for 0.5 is stored as 0.75, so the getter may return something other than what was
    // set.
    State().renderScale = std::clamp(scale, MinRenderScale, 1.0f);
}

} // namespace engine
