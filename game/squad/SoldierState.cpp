/*
 * Maps soldier states to text through one table indexed by the enum's number, so the table's order
 * must follow the enum's.
 */
#include "game/squad/SoldierState.h"

#include <array>

namespace Game::Scripts::Gorvane::Soldiers {

namespace {
constexpr std::array<std::string_view, 3> Names{"Idle", "Running", "Shoot"};
}

void DeclareEnum(engine::EnumBuilder<SoldierState>& names) {
    for (size_t i = 0; i < Names.size(); ++i) {
        names.Value(Names[i], static_cast<SoldierState>(i));
    }
}

std::string_view SoldierStateName(SoldierState state) {
    const size_t index = static_cast<size_t>(state);
    // A value outside the table, such as 3, reads as "Idle" rather than indexing past the end.
    return index < Names.size() ? Names[index] : Names[0];
}

} // namespace Game::Scripts::Gorvane::Soldiers
