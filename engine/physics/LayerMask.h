#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask (bit n = layer n), and the layer names.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) & (1u << layer)) != 0;
    }

    // -1 for an empty or unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // Names a layer for the project (the built-in names Default, TransparentFX, Ignore Raycast,
    // Water and UI sit on layers 0, 1, 2, 4 and 5).
    static bool SetLayerName(int layer, std::string name);
};

} // namespace engine
