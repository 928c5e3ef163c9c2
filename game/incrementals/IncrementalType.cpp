#include "game/incrementals/IncrementalType.h"

#include <array>

namespace Game::Scripts::Gorvane::Incrementals {

namespace {
// In the enumeration's order, so a value's number indexes its name.
constexpr std::array<std::string_view, 3> TypeNames{"Rate", "Range", "Income"};
} // namespace

std::string_view IncrementalTypeName(IncrementalType type) {
    const auto index = static_cast<size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : std::string_view();
}

void DeclareEnum(engine::EnumBuilder<IncrementalType>& names) {
    for (size_t i = 0; i < TypeNames.size(); ++i) {
        names.Value(TypeNames[i], static_cast<IncrementalType>(i));
    }
}

} // namespace Game::Scripts::Gorvane::Incrementals
