#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

struct Recipe {
    std::string name; // the clip's file name without ".wav"
    std::vector<int16_t> (*make)();
};

// The game's sound effects: shot, hit, coin, upgrade, click, success and fail.
const std::vector<Recipe>& Recipes();

} // namespace synth
