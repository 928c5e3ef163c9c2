#pragma once

#include "engine/app/WindowGeometry.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {

// The browser's host: a full-page canvas drawn at the device's pixel ratio through WebGL2, the
// game letterboxed at 9:16 inside it, the frame loop on the browser's animation frames, the
// page's touches, mouse, keys and gamepads as input, Web Audio as the sound output. The game
// pauses while the page is hidden, and the stores write what is waiting when the page goes away
// (reload, back, closed tab), so progress survives.
class BrowserHost {
public:
    // The canvas the page gives the game (tools/web/index.html).
    static constexpr const char* Canvas = "#canvas";

    // nullptr, with the reason in `error`, when this browser cannot draw the game.
    static std::unique_ptr<BrowserHost> Open(std::string& error);
    // The open host, for the page's calls into the game; nullptr when there is none.
    static BrowserHost* Current();

    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Hands the frame loop to the browser and does not return. When the game quits, the loop
    // stops and the exit summary goes to `out` as one JSON line, with the fields `finish` adds
    // ("name":value pairs, comma separated; it may be empty).
    void Run(std::ostream& out, std::function<std::string()> finish);

    uint64_t Frames() const;
    // Frames per second over the last second or so of play.
    double FramesPerSecond() const;
    bool Paused() const;
    // The render quality's step: 0 is the best picture, each one after it is cheaper.
    int QualityStep() const;
    const WindowGeometry& Geometry() const;
    // Writes the save data and analytics that are waiting.
    void SaveNow();

    struct Impl;

private:
    explicit BrowserHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
