#pragma once

#include "engine/core/Object.h"

namespace PlimsettGame::VariablesReferences {

// Either an inline constant or a link to a shared variable asset, read at every access.
template <typename T, typename V>
class BaseReference {
public:
    bool useConstant = true;
    T constantValue{};
    engine::Ref<V> variable;

    BaseReference() = default;
    explicit BaseReference(T value) : constantValue(value) {}

    T Value() const {
        if (useConstant) {
            return constantValue;
        }
        const V* linked = variable.Get();
        return linked != nullptr ? linked->value : T{};
    }
    operator T() const { return Value(); }
};

} // namespace PlimsettGame::VariablesReferences
