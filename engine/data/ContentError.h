#pragma once

#include <string>

namespace engine {

// One problem in authored content, naming where it is: the file, the object path inside it
// ("Level1/Gates/Gate 2", or the asset's name) and the field ("SoldierGate.fireRate").
struct ContentError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    // content/templates/Gate.json: object "Gate/LeftHalf", field "GateHalf.bonus": expected a number
    std::string ToString() const;
};

} // namespace engine
