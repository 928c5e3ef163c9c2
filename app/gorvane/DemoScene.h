#pragma once

namespace gorvane {

// A small scene built in code that shows the renderer, text and input at work until the game's
// own start-up replaces it: a track with a squad of low-poly soldiers steered by dragging, gates,
// a wall of numbered blocks, a scrolling belt, shots with trails and bursts, and screen text.
class DemoScene {
public:
    static void Build();
};

} // namespace gorvane
