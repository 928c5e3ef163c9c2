#pragma once

#include "engine/render/Renderer.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// Hands the UI to the renderer: while the renderer builds a frame it collects every renderer,
// and this one adds the whole UI's draw list to the frame's screen layer, over the 3D scene.
// Each canvas carries one (its canvas adds it); only the first active one draws, so the UI is
// drawn once per frame built. The renderer collects renderers only when there is a camera.
class CanvasRenderer final : public Renderer {
public:
    void Collect(FrameBuilder& frame) const override;

    void Awake() override;
    void OnDestroy() override;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<CanvasRenderer>& type);
};

} // namespace engine::ui
