/*
 * Keeps a runtime-wide map from identifier to component, so an object can be found by its authored
 * identifier. Awake claims the identifier, Find reads the map and OnDestroy releases the claim.
 * Components with an empty identifier stay out of the map altogether.
 */
#include "framework/utilities/UniqueId.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace PlimsettGame::Utilities {

namespace {

// Lives with the runtime, so a reset forgets every identifier with the objects that held them.
class UniqueIdRegistry final : public engine::RuntimeService {
public:
    UniqueId::GuidMap guids;
};

} // namespace

UniqueId::GuidMap& UniqueId::AllGuids() {
    return engine::Runtime::Get().Service<UniqueIdRegistry>().guids;
}

UniqueId* UniqueId::Find(std::string_view id) {
    const GuidMap& guids = AllGuids();
    const auto found = guids.find(id);
    return found != guids.end() ? found->second.Get() : nullptr;
}

void UniqueId::Awake() {
    if (uniqueId.empty()) {
        return;
    }
    GuidMap& guids = AllGuids();
    const auto found = guids.find(uniqueId);
    if (found == guids.end()) {
        guids.emplace(uniqueId, engine::Ref<UniqueId>(this));
        return;
    }
    const UniqueId* holder = found->second.Get();
    // The entry outlived its component, so the identifier is free again and this component takes
    // the entry over.
    if (holder == nullptr) {
        found->second = engine::Ref<UniqueId>(this);
        return;
    }
    engine::Log::Warning(TypeName(), GetGameObject().Name() + ": the identifier " + uniqueId +
                                         " already belongs to " + holder->GetGameObject().Name() + ".");
}

void UniqueId::OnDestroy() {
    if (uniqueId.empty()) {
        return;
    }
    GuidMap& guids = AllGuids();
    const auto found = guids.find(uniqueId);
    // A duplicate that lost its claim in Awake is destroyed too; comparing with this keeps it from
    // erasing the entry of the real holder.
    if (found != guids.end() && found->second == this) {
        guids.erase(found);
    }
}

} // namespace PlimsettGame::Utilities
