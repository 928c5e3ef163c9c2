/*
 * Stretches its element over the parent and insets it by the screen's safe area, converted to
 * canvas units. Awake makes sure there is a RectTransform to lay out, and Update repeats the work
 * so that changed insets or canvas scale are picked up.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::Declare(TypeBuilder<SafeArea>&) {}

void SafeArea::Awake() {
    if (GetGameObject().GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
    Apply();
}

void SafeArea::Update() {
    Apply();
}

void SafeArea::Apply() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    float scale = 1.0f;
    // The walk goes on to the top, so with nested canvases the outermost one's scale counts.
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetGameObject().GetComponent<Canvas>(); canvas != nullptr) {
            scale = canvas->ScaleFactor();
        }
    }
    const SafeInsets& insets = Screen::Insets();
    // At scale 1.5, an inset of 90 becomes 60.
    const Vector2 min{insets.left / scale, insets.bottom / scale};
    const Vector2 max{-insets.right / scale, -insets.top / scale};
    if (rect->anchorMin != Vector2{0.0f, 0.0f} || rect->anchorMax != Vector2{1.0f, 1.0f} ||
        rect->OffsetMin() != min || rect->OffsetMax() != max) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetOffsetMin(min);
        rect->SetOffsetMax(max);
    }
}

} // namespace engine::ui
