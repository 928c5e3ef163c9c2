#pragma once

#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::Utilities::Attributes::ShowIf {

// What the inspector does with an annotated field while its condition does not hold.
enum class DisablingTypes { ReadOnly = 2, DontDraw = 3 };

inline void DeclareEnum(engine::EnumBuilder<DisablingTypes>& e) {
    e.Value("ReadOnly", DisablingTypes::ReadOnly).Value("DontDraw", DisablingTypes::DontDraw);
}

} // namespace PlimsettGame::Utilities::Attributes::ShowIf
