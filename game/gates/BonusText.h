#pragma once

#include <string>

namespace Game::Scripts::Gorvane::Gates {

// A gate value as its labels show it: "+" and the value rounded to a whole number when it is
// above 0, the number alone otherwise (0 shows 0, -3 shows -3).
class BonusText {
public:
    static std::string Format(float value);
};

} // namespace Game::Scripts::Gorvane::Gates
