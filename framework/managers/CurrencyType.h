#pragma once

#include "engine/data/TypeBuilder.h"

#include <string_view>

namespace PlimsettGame::Managers {

enum class CurrencyType {
    Dollar = 0,
    Diamond = 1,
};

inline void DeclareEnum(engine::EnumBuilder<CurrencyType>& names) {
    names.Value("Dollar", CurrencyType::Dollar).Value("Diamond", CurrencyType::Diamond);
}

// "Dollar", "Diamond", or the number for a value outside the enumeration.
std::string_view CurrencyTypeName(CurrencyType type);

} // namespace PlimsettGame::Managers
