#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/events/BaseReference.h"
#include "framework/events/FloatVariable.h"

namespace PlimsettGame::VariablesReferences {

// An inline float, or the value of a linked FloatVariable read at every access.
class FloatReference : public BaseReference<float, FloatVariable> {
public:
    FloatReference() = default;
    explicit FloatReference(float value) : BaseReference(value) {}

    static void Declare(engine::TypeBuilder<FloatReference>& type) {
        type.Field("useConstant", &FloatReference::useConstant)
            .Field("constantValue", &FloatReference::constantValue)
            .Field("variable", &FloatReference::variable);
    }
};

} // namespace PlimsettGame::VariablesReferences
