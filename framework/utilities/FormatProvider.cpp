/*
 * Supplies one shared culture-invariant provider, built on first use and then reused.
 */
#include "framework/utilities/FormatProvider.h"

namespace PlimsettGame::Utilities::Extensions {

const FormatProvider& FormatProvider::Invariant() {
    static const FormatProvider invariant;
    return invariant;
}

} // namespace PlimsettGame::Utilities::Extensions
