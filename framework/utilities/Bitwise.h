#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::Utilities {

// Single-bit edits of an int. Indexes run from 0 to 31; any other index (negative ones too)
// leaves the data as it is and reads as false.
class Bitwise : public engine::Component {
public:
    static int SetBitValue(int index, int data);
    static int ResetBitValue(int index, int data);
    static bool GetBitValue(int index, int data);

    static void Declare(engine::TypeBuilder<Bitwise>& /*type*/) {}
};

} // namespace PlimsettGame::Utilities
