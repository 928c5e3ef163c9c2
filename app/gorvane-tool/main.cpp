#include "ContentCheck.h"

#include "engine/core/Runtime.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* Usage = "usage: gorvane-tool validate [content-dir]\n"
                              "       gorvane-tool types [type-name]\n";

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const std::string argument = argc > 2 ? argv[2] : "";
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
