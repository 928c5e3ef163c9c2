/*
 * Picks the tool's command from the first argument and returns its exit code to the shell. Bad
 * usage prints the help text and returns 2. Each command's result is kept while the engine runtime
 * is reset, so the reset happens before main returns.
 */
#include "ContentCheck.h"
#include "ProveCommand.h"

#include "engine/core/Runtime.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage = "usage: gorvane-tool validate [content-dir]\n"
                              "       gorvane-tool types [type-name]\n"
                              "       gorvane-tool prove [content-dir] [--csv FILE] [--frame-seconds S]\n";

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "prove") {
        // The command matched, so argc is at least 2 and argv + 2 is at most the end of the range;
        // with nothing after "prove" the list is empty.
        const int result =
            gorvane::tool::ProveLevels(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
        engine::Runtime::Reset();
        return result;
    }
    const std::string argument = argc > 2 ? argv[2] : "";
    // "prove" is handled above because it takes several arguments; the other two take one at most.
    if (argc > 3 || (command != "validate" && command != "types")) {
        std::cerr << Usage;
        return 2;
    }
    const int result =
        command == "validate"
            ? gorvane::tool::ValidateContent(argument.empty() ? "content" : argument, std::cout, std::cerr)
            : gorvane::tool::DescribeTypes(argument, std::cout, std::cerr);
    engine::Runtime::Reset();
    return result;
}
