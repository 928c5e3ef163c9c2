#pragma once

#include "engine/core/Runtime.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Sprite;

// The UI's pictures by name: "soldier_1" is <directory>/soldier_1.png. Pictures load on first use
// and stay loaded; a missing or broken file is reported once and then reads as no sprite.
class SpriteLibrary final : public RuntimeService {
public:
    static SpriteLibrary& Get();

    void SetDirectory(std::string directory);
    const std::string& Directory() const { return _directory; }

    // nullptr when the name is not a picture name, or the file is missing or broken.
    std::shared_ptr<const Sprite> Find(std::string_view name);
    // A sprite made in code; it replaces one of the same name.
    void Add(std::shared_ptr<const Sprite> sprite);

    // Letters, digits, '_' and '-', in segments separated by '/': nothing can reach outside the folder.
    static bool IsValidName(std::string_view name);

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Sprite> sprite;
    };

    std::string _directory = "content/sprites";
    std::vector<Entry> _entries;
};

} // namespace engine::ui
