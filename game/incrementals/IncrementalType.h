#pragma once

#include "engine/data/TypeBuilder.h"

#include <string_view>

namespace Game::Scripts::Gorvane::Incrementals {

// The three upgrade tracks of the shop; each value's name is also its settings-store key.
enum class IncrementalType { Rate = 0, Range = 1, Income = 2 };

// "Rate", "Range" or "Income"; empty for a value outside the enumeration.
std::string_view IncrementalTypeName(IncrementalType type);

void DeclareEnum(engine::EnumBuilder<IncrementalType>& names);

} // namespace Game::Scripts::Gorvane::Incrementals
