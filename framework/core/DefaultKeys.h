#pragma once

#include <string>

namespace PlimsettGame::Utilities {

// Fixed keys of the persistent stores.
class DefaultKeys {
public:
    static inline const std::string SoldierLevelKey = "soldier_level_key_v_1.0";
    static inline const std::string UnreachableModelKey = "unreachable_model_key_v_1.0";
    static inline const std::string SoldierCountKey = "soldier_count_key_v_1.0";
};

} // namespace PlimsettGame::Utilities
