/*
 * Copies a scene's authored ambient light and fog into the global RenderSettings once, on Awake.
 * Later changes to the fields do not reach the settings by themselves.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// The strings are the field names under which values are declared, so renaming one affects the
// data that uses it.
void RenderEnvironment::Declare(TypeBuilder<RenderEnvironment>& type) {
    type.Field("ambientSky", &RenderEnvironment::ambientSky)
        .Field("ambientGround", &RenderEnvironment::ambientGround)
        .Field("fog", &RenderEnvironment::fog)
        .Field("fogColor", &RenderEnvironment::fogColor)
        .Field("fogStart", &RenderEnvironment::fogStart)
        .Field("fogEnd", &RenderEnvironment::fogEnd);
}

void RenderEnvironment::Awake() {
    RenderSettings::SetAmbient(ambientSky, ambientGround);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogRange(fogStart, fogEnd);
}

} // namespace engine
