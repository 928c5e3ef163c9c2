/*
 * Stores the layer names and a symmetric collision matrix with one 32-bit row per layer, where bit
 * b of row a says whether a and b collide. Layers outside the range are answered with a neutral
 * value when read, and refused with a warning when written.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view Source = "engine.PhysicsSettings";

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsSettings::LayerCount;
}
} // namespace

PhysicsSettings::PhysicsSettings() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _matrix.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (_names[static_cast<size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& PhysicsSettings::LayerName(int layer) const {
    // Static because a reference is returned: it has to outlive the call.
    static const std::string none;
    return InRange(layer) ? _names[static_cast<size_t>(layer)] : none;
}

bool PhysicsSettings::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Warning(Source, "A layer must be between 0 and 31.");
        return false;
    }
    // An empty name is never found, so several layers may be unnamed. Giving a layer the name it
    // already has passes too.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Warning(Source, "The layer name '" + name + "' is already used by layer " +
                                 std::to_string(existing) + ".");
        return false;
    }
    _names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (_matrix[static_cast<size_t>(a)] & (1u << static_cast<uint32_t>(b))) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Warning(Source, "A layer must be between 0 and 31.");
        return;
    }
    // Both rows are written so that the order of the arguments never matters. For layers 3 and 5
    // with collide false, row 3 loses bit 5 and row 5 loses bit 3; for equal layers the same bit
    // is simply written twice.
    const uint32_t bitA = 1u << static_cast<uint32_t>(a);
    const uint32_t bitB = 1u << static_cast<uint32_t>(b);
    auto& rowA = _matrix[static_cast<size_t>(a)];
    auto& rowB = _matrix[static_cast<size_t>(b)];
    rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
    rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
}

// An empty mask for a bad layer agrees with LayersCollide, which returns false for it.
uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return InRange(layer) ? _matrix[static_cast<size_t>(layer)] : 0u;
}

} // namespace engine
