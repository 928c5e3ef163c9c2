#pragma once

namespace engine {
class TextMesh;
}

namespace Game::Scripts::Gorvane::Gates {

// The hit counter shared by both obstacle kinds.
class ObstacleLabel {
public:
    // Writes the counter in decimal (-3) and pulses the label: up to 1.1 over 0.1 s, back to 1
    // over 0.08 s, replacing any pulse still running.
    static void Show(engine::TextMesh& label, int value, bool pulse);
};

} // namespace Game::Scripts::Gorvane::Gates
