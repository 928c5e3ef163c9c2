#pragma once

namespace PlimsettGame::Utilities::Extensions {

// How text searches compare characters. The culture forms compare character by character like the
// ordinal ones; the ignore-case forms fold ASCII letters only.
enum class StringComparison : int {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

} // namespace PlimsettGame::Utilities::Extensions
