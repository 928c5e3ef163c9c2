/*
 * Lets many canvases share one UI draw: each renderer registers with the UiSystem in Awake, and
 * Collect submits the draw list only for the one the system names as its drawer.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/ui/UiFieldDeclarations.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void CanvasRenderer::Collect(FrameBuilder& frame) const {
    UiSystem* system = UiSystem::Find();
    if (system != nullptr && system->Drawer() == this) {
        system->BuildDrawList().Submit(frame);
    }
}

void CanvasRenderer::Awake() {
    SetCastShadows(false);
    SetReceiveShadows(false);
    UiSystem::Get().Add(*this);
}

void CanvasRenderer::OnDestroy() {
    if (UiSystem* system = UiSystem::Find()) {
        system->Remove(*this);
    }
}

void CanvasRenderer::Declare(TypeBuilder<CanvasRenderer>& type) {
    static_cast<void>(type);
}

} // namespace engine::ui
