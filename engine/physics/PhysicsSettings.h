#pragma once

#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The project-wide physics settings: the 32 layer names, which layers collide with which, world
// gravity and whether casts hit triggers.
class PhysicsSettings {
public:
    static constexpr int LayerCount = 32;

    PhysicsSettings();

    // -1 for an empty or unknown name.
    int NameToLayer(std::string_view name) const;
    // Empty for a layer without a name or out of range.
    const std::string& LayerName(int layer) const;
    // False (with a warning) for a layer out of range or a name already taken by another layer.
    bool SetLayerName(int layer, std::string name);

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with, as a bit mask.
    uint32_t CollisionMask(int layer) const;

    const Vector3& Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity) { _gravity = gravity; }

    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

private:
    std::array<std::string, LayerCount> _names;
    std::array<uint32_t, LayerCount> _matrix{};
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
};

} // namespace engine
