#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Scripts::UI {

// A panel's listener: the component that takes its taps, read as absent once that component is
// destroyed, so a panel that outlives its menu manager taps into nothing instead of freed memory.
template <typename Interface>
class PanelListener {
public:
    PanelListener() = default;
    template <typename Owner>
    PanelListener(Owner* owner) : _owner(owner), _listener(owner) {}

    Interface* Get() const { return _owner ? _listener : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> _owner;
    Interface* _listener = nullptr;
};

} // namespace Game::Scripts::UI
