/*
 * Sets, clears and tests one bit of an int, doing the bit work on its unsigned form.
 */
#include "framework/utilities/Bitwise.h"

#include <cstdint>

namespace PlimsettGame::Utilities {

namespace {

// The index read as unsigned, so a negative one lands far above 31.
bool InRange(int index) {
    return static_cast<uint32_t>(index) <= 31u;
}

// Callers check InRange first, since shifting 32 bits by 32 or more is undefined; the unsigned 1
// lets bit 31 be set.
uint32_t Bit(int index) {
    return 1u << static_cast<uint32_t>(index);
}

} // namespace

int Bitwise::SetBitValue(int index, int data) {
    if (!InRange(index)) {
        return data;
    }
    return static_cast<int>(static_cast<uint32_t>(data) | Bit(index));
}

int Bitwise::ResetBitValue(int index, int data) {
    if (!InRange(index)) {
        return data;
    }
    return static_cast<int>(static_cast<uint32_t>(data) & ~Bit(index));
}

bool Bitwise::GetBitValue(int index, int data) {
    return InRange(index) && (static_cast<uint32_t>(data) & Bit(index)) != 0u;
}

} // namespace PlimsettGame::Utilities
