/*
 * Builds the main camera's frame into a reused packet, then passes it to the backend.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/camera/Camera.h"

namespace engine {

void SceneRenderer::RenderFrame(const RenderViewport& viewport) {
    _builder.Build(Camera::Main(), viewport.width, viewport.height, _packet);
    _backend.Render(_packet, viewport);
}

} // namespace engine
