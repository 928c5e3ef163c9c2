#pragma once

#include <string_view>

namespace engine {

// A file name inside a content folder, as libraries of clips and sprites take them: letters,
// digits, '_' and '-', with '/' between subfolders; nothing that could leave the folder.
class ContentPath {
public:
    static bool IsValidRelativeName(std::string_view name);
};

} // namespace engine
