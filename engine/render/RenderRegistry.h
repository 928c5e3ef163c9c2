#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class Light;
class Renderer;
class ScreenText;

// What the renderer may draw this frame: every active renderer, sun light and screen text.
class RenderRegistry final : public RuntimeService {
public:
    RenderRegistry();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // In no particular order (removal swaps the last one in).
    const std::vector<Renderer*>& Renderers() const { return _renderers; }

    void Add(Light& light);
    void Remove(Light& light);
    // In the order they were enabled.
    const std::vector<Light*>& Lights() const { return _lights; }

    void Add(ScreenText& text);
    void Remove(ScreenText& text);
    // In the order they were enabled; later ones draw on top.
    const std::vector<ScreenText*>& ScreenTexts() const { return _screenTexts; }

private:
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ScreenText*> _screenTexts;
};

} // namespace engine
