/*
 * Supplies what drawable elements share: it makes sure a RectTransform exists, maps pointer hits
 * through it, mixes the final colour, and keeps a snapshot that MarkDrawn takes and
 * ChangedSinceDrawn compares.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/FramePacket.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

bool Graphic::HitTest(Vector2 screenPoint, const Rect& rect) const {
    const RectTransform* rectTransform = GetRectTransform();
    return rectTransform != nullptr && rect.Contains(rectTransform->ScreenToLocal(screenPoint));
}

void Graphic::Awake() {
    if (GetRectTransform() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

bool Graphic::ChangedSinceDrawn() const {
    // Until the first MarkDrawn the answer is true, whatever the colours hold.
    return !_marked || color != _drawnColor || _tint != _drawnTint || ContentChanged();
}

void Graphic::MarkDrawn() {
    _drawnColor = color;
    _drawnTint = _tint;
    _marked = true;
    RememberContent();
}

uint32_t Graphic::DrawColor(float alpha) const {
    Color drawn = color * _tint;
    // Group opacity scales the alpha alone, leaving red, green and blue as they are.
    drawn.a *= alpha;
    return PackColor(drawn);
}

} // namespace engine::ui
