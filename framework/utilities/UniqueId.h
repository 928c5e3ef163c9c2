#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace PlimsettGame::Utilities {

// Carries an authored identifier that stays the same across runs, so that saves and lookups
// can name one particular object. The identifier is written by the authoring tool and hidden
// from the inspector.
class UniqueId : public engine::Component {
public:
    using GuidMap = std::map<std::string, engine::Ref<UniqueId>, std::less<>>;

    std::string uniqueId;

    // Every live identifier. An object claims its identifier when it is created and gives it up
    // when destroyed; the first of two objects with one identifier keeps it.
    static GuidMap& AllGuids();
    // The live component with that identifier, or null.
    static UniqueId* Find(std::string_view id);

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::TypeBuilder<UniqueId>& type) { type.Field("uniqueId", &UniqueId::uniqueId); }
};

} // namespace PlimsettGame::Utilities
