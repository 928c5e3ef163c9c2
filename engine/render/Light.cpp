#include "engine/render/Light.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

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

void Light::OnEnable() {
    Runtime::Get().Service<RenderRegistry>().Add(*this);
}

void Light::OnDisable() {
    if (RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace engine
