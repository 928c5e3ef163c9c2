/*
 * A float kept in a shared asset, which data can set or shift by name; changing it notifies
 * nobody, so readers must read it again.
 */
#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::VariablesReferences {

// One shared float.
class FloatVariable final : public engine::DataAsset {
public:
    float value = 0.0f;

    void SetValue(float val) { value = val; }
    void SetValue(const FloatVariable& val) { value = val.value; }
    // Adds to the value without limits: 2.5 changed by -1 gives 1.5.
    void ApplyChange(float amount) { value += amount; }
    void ApplyChange(const FloatVariable& amount) { value += amount.value; }

    static void Declare(engine::TypeBuilder<FloatVariable>& type) {
        type.Field("value", &FloatVariable::value)
            .Operation<float>("SetValue", &FloatVariable::SetValue)
            .Operation<float>("ApplyChange", &FloatVariable::ApplyChange);
    }
};

} // namespace PlimsettGame::VariablesReferences
