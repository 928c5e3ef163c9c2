#pragma once

namespace examples {

// A scene built wholly in code, with no content files: a track with a squad of low-poly soldiers
// steered by dragging, running and shooting by the engine's humanoid clips, gates that punch as
// the squad passes, a wall of numbered blocks, a scrolling belt, shots with trails and bursts,
// fog, a sun with shadows and screen text.
class TrackScene {
public:
    static void Build();
};

} // namespace examples
