#pragma once

#include "engine/data/DataAsset.h"

namespace PlimsettGame::VariablesReferences {

// A shared value asset; every holder sees the same value.
template <typename T>
class BaseVariable : public engine::DataAsset {
public:
    T value{};

    const T& Value() const { return value; }
    void SetValueProperty(const T& newValue) { value = newValue; }
    void SetValue(T val) { value = val; }
    void SetValue(const BaseVariable& val) { value = val.Value(); }
    // Overridable; the base does nothing.
    virtual void ApplyChange(T /*amount*/) {}
    virtual void ApplyChange(const BaseVariable& /*amount*/) {}
};

} // namespace PlimsettGame::VariablesReferences
