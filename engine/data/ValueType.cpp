/*
 * Translates between an enumeration's numbers and names by searching its entries in order; the
 * first match wins, and a failed name lookup leaves the output untouched.
 */
#include "engine/data/ValueType.h"

namespace engine {

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& entry : values) {
        if (entry.second == value) {
            return &entry.first;
        }
    }
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view valueName, int64_t& value) const {
    for (const auto& entry : values) {
        if (entry.first == valueName) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

} // namespace engine
