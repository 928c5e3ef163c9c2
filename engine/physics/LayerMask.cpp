/*
 * Answers layer name questions from the physics world's settings, so names and masks follow the
 * current project names; renaming goes through the world itself.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const PhysicsSettings& Settings() {
    return Runtime::Get().Service<PhysicsWorld>().Settings();
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return Settings().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Settings().LayerName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Unsigned, so that layer 31 can use the top bit. Layers 0 and 4 give 1 | 16 = 17, and a
    // repeated name changes nothing.
    unsigned mask = 0;
    for (const std::string_view name : layerNames) {
        const int layer = Settings().NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    return Runtime::Get().Service<PhysicsWorld>().SetLayerName(layer, std::move(name));
}

} // namespace engine
