#pragma once

namespace Game::Scripts::UI {

// The tutorial panel reports no taps; it has a listener like every panel, for symmetry with them.
class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
};

} // namespace Game::Scripts::UI
