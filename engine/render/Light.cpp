/*
 * Keeps a light listed in the RenderRegistry while it is enabled, and declares its fields by name
 * for the data layer. Sun() reads that same list, so a light can be found there only between
 * OnEnable and OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// The front entry of the registry's list is the sun; nullptr when there is no registry or no
// light.
Light* Light::Sun() {
    const RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>();
    if (registry == nullptr || registry->Lights().empty()) {
        return nullptr;
    }
    return registry->Lights().front();
}

void Light::SetShadowStrength(float strength) {
    _shadowStrength = Mathf::Clamp01(strength);
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void DeclareEnum(EnumBuilder<LightShadows>& names) {
    names.Value("None", LightShadows::None)
        .Value("Hard", LightShadows::Hard)
        .Value("Soft", LightShadows::Soft);
}

void Light::Declare(TypeBuilder<Light>& type) {
    type.Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("shadows", &Light::_shadows)
        .Field("shadowStrength", &Light::_shadowStrength);
}

void Light::OnEnable() {
    Runtime::Get().Service<RenderRegistry>().Add(*this);
}

void Light::OnDisable() {
    // Looked up without requiring it: with no registry there is nothing to leave.
    if (RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace engine
