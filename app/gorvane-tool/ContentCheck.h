#pragma once

#include <iosfwd>
#include <string>

namespace gorvane::tool {

// Loads every asset, template and scene of a content directory with the game's types and
// prints every error found, or its warnings and a one-line summary. Returns the exit code: 0
// clean (warnings allowed), 1 errors.
int ValidateContent(const std::string& directory, std::ostream& out, std::ostream& errors);

// Prints every registered type with its authored fields (type and default) and operations; or
// one type when `name` is not empty. Returns 0, or 1 for an unknown type.
int DescribeTypes(const std::string& name, std::ostream& out, std::ostream& errors);

} // namespace gorvane::tool
