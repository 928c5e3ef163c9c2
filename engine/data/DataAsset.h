#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace engine {

// An authored object shared by reference: settings, databases, event channels, variables,
// templates. The ResourceStore owns it and finds it by name; everything else holds a Ref, which
// reads as absent once the asset is destroyed.
class DataAsset : public Object {
public:
    DataAsset() = default;
    ~DataAsset() override;

    // Runs once the authored fields are loaded and the references to other assets are set.
    virtual void OnEnable() {}

    // The declared type name ("GameSettings"), or the C++ name for an undeclared type.
    std::string_view TypeName() const;
};

} // namespace engine
