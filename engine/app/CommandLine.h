#pragma once

#include "engine/app/AppOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game executable's flags. Each takes "--flag VALUE" or "--flag=VALUE".
class CommandLine {
public:
    struct Result {
        AppOptions options;
        std::vector<std::string> errors; // one clear message per bad flag

        bool Ok() const { return errors.empty(); }
    };

    // argv[0], the program, is skipped.
    static Result Parse(int argc, const char* const* argv);
    static Result Parse(const std::vector<std::string>& arguments);
    static std::string HelpText(std::string_view program);
};

} // namespace engine
