#pragma once

namespace PlimsettGame::EventBroadcastSystem::Types {

// The payload of channels that carry no value.
struct Void {
    bool operator==(const Void&) const = default;
};

} // namespace PlimsettGame::EventBroadcastSystem::Types
