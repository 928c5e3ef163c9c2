#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

namespace PlimsettGame::Managers {

// The place for localisation once the game has more than one language; it holds nothing yet.
class LanguageManager final : public Utilities::Singleton<LanguageManager> {
public:
    static void Declare(engine::TypeBuilder<LanguageManager>& type) {
        Utilities::Singleton<LanguageManager>::Declare(type);
    }
};

} // namespace PlimsettGame::Managers
