/*
 * Names an asset by its dynamic type, asking the registry first and falling back to the demangled
 * C++ name.
 */
#include "engine/data/DataAsset.h"

#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"

#include <typeinfo>

namespace engine {

DataAsset::~DataAsset() = default;

std::string_view DataAsset::TypeName() const {
    if (const TypeRegistry* registry = TypeRegistry::Find()) {
        if (const TypeInfo* info = registry->Find(typeid(*this))) {
            return info->Name();
        }
    }
    return engine::TypeName(typeid(*this));
}

} // namespace engine
