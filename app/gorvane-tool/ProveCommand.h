#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace gorvane::tool {

// gorvane-tool prove [content-dir] [--csv FILE] [--frame-seconds S]: plays every ordered level
// from a fresh save and prints a line per level; 1 when a level cannot be won, 2 for bad arguments.
int ProveLevels(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

} // namespace gorvane::tool
