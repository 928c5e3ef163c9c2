/*
 * Turns an image's fields into screen-space triangles in the UI draw list. Draw resolves the
 * sprite by name, shrinks the rectangle to its proportions if asked, then tries the rounded path
 * and otherwise takes triangles from ImageGeometry; both paths move local vertices through the
 * element's matrix and give them one packed colour. The sprite lookup is cached by name, and that
 * cache also feeds the snapshot with which RememberContent and ContentChanged detect a changed
 * picture.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/Transform.h"
#include "engine/render/FramePacket.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
const Rect FullUv{{0.0f, 0.0f}, {1.0f, 1.0f}};

// Takes the smaller of the two scales so the picture fits both ways: 100 by 50 in a 200 by 200
// rectangle scales by min(2, 4) = 2 to 200 by 100, centred with 50 free above and below. With an
// empty picture or rectangle the input comes back as it is, which also avoids dividing by zero.
Rect FitAspect(const Rect& rect, Vector2 pictureSize) {
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return rect;
    }
    const float scale = std::min(rect.Width() / pictureSize.x, rect.Height() / pictureSize.y);
    const Vector2 size = pictureSize * scale;
    const Vector2 center = rect.Center();
    return {center - size * 0.5f, center + size * 0.5f};
}
} // namespace

const std::shared_ptr<const Sprite>& Image::GetSprite() const {
    // Authored data names the sprite; it is looked up when the name changes.
    if (_resolvedName != spriteName) {
        // The name is recorded even when the library has no such sprite, so a miss is not searched
        // for again until the name changes.
        _resolvedName = spriteName;
        _sprite = spriteName.empty() ? nullptr : SpriteLibrary::Get().Find(spriteName);
    }
    return _sprite;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    spriteName = sprite != nullptr ? sprite->Name() : std::string();
    // Marking the name as resolved keeps GetSprite from replacing the given sprite with a library
    // lookup.
    _resolvedName = spriteName;
    _sprite = std::move(sprite);
}

void Image::SetSprite(const std::string& name) {
    spriteName = name;
    GetSprite();
}

float Image::FillAmount() const {
    // Clamped on reading as well, because Declare binds the raw field, which can be set without
    // passing through SetFillAmount.
    return std::isfinite(_fillAmount) ? std::clamp(_fillAmount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

ImageFill Image::Fill() const {
    return {type, fillMethod, fillOrigin, fillClockwise, FillAmount()};
}

Rect Image::FilledPart(const Rect& rect, const ImageFill& fill) {
    if (fill.type != ImageType::Filled || fill.method == FillMethod::Radial360) {
        return rect;
    }
    Rect part = rect;
    if (fill.method == FillMethod::Horizontal) {
        // With x from 0 to 200 and an amount of 0.25 the shown width is 50: origin 1 keeps 150 to
        // 200, any other origin keeps 0 to 50.
        const float width = rect.Width() * fill.amount;
        if (fill.origin == 1) {
            part.min.x = rect.max.x - width;
        } else {
            part.max.x = rect.min.x + width;
        }
    } else {
        const float height = rect.Height() * fill.amount;
        if (fill.origin == 1) {
            part.min.y = rect.max.y - height;
        } else {
            part.max.y = rect.min.y + height;
        }
    }
    return part;
}

// Returns false only for a radial fill, which sends Draw on to the square-cornered geometry. True
// means handled, even when nothing was emitted because the visible part is empty or the list
// returned null.
bool Image::DrawRounded(UiDrawList& list, const Rect& rect, const Rect& uv, const Texture* texture,
                        float alpha) const {
    const ImageFill fill = Fill();
    if (fill.type == ImageType::Filled && fill.method == FillMethod::Radial360) {
        return false;
    }
    const Rect part = FilledPart(rect, fill);
    if (part.Width() <= 0.0f || part.Height() <= 0.0f) {
        return true;
    }
    UiVertex local[RoundedRect::MaxFillVertices];
    const int count = RoundedRect::Fill(part, cornerRadius, rect, uv, local);
    DynamicVertex* out = list.AddTriangles(count, DynamicKind::Sprite, texture);
    if (out == nullptr) {
        return true;
    }
    const Matrix4x4& toScreen = GetTransform().LocalToWorldMatrix();
    const uint32_t packed = DrawColor(alpha);
    for (int i = 0; i < count; ++i) {
        const Vector3 position = toScreen.MultiplyPoint3x4({local[i].position.x, local[i].position.y, 0.0f});
        out[i] = {{position.x, position.y, 0.0f}, local[i].uv, packed};
    }
    return true;
}

void Image::Draw(UiDrawList& list, const Rect& rect, float alpha) const {
    const Sprite* sprite = GetSprite().get();
    const Rect drawn = preserveAspect && sprite != nullptr ? FitAspect(rect, sprite->PixelSize()) : rect;
    if (cornerRadius > 0.0f && DrawRounded(list, drawn, sprite != nullptr ? sprite->Uv() : FullUv,
                                           sprite != nullptr ? sprite->GetTexture().get() : nullptr, alpha)) {
        return;
    }
    UiVertex local[ImageGeometry::MaxVertices];
    const int count = ImageGeometry::Build(drawn, sprite != nullptr ? sprite->Uv() : FullUv, Fill(), local);
    DynamicVertex* out = list.AddTriangles(count, DynamicKind::Sprite,
                                           sprite != nullptr ? sprite->GetTexture().get() : nullptr);
    if (out == nullptr) {
        return;
    }
    const Matrix4x4& toScreen = GetTransform().LocalToWorldMatrix();
    const uint32_t packed = DrawColor(alpha);
    for (int i = 0; i < count; ++i) {
        const Vector3 position = toScreen.MultiplyPoint3x4({local[i].position.x, local[i].position.y, 0.0f});
        out[i] = {{position.x, position.y, 0.0f}, local[i].uv, packed};
    }
}

Image::Drawn Image::Current() const {
    return {_sprite.get(), type,           fillMethod,   fillOrigin,
            fillClockwise, preserveAspect, cornerRadius, _fillAmount};
}

// The lookup must come before the snapshot: Current reads the cached pointer without resolving it,
// and a name left unresolved would keep ContentChanged true.
void Image::RememberContent() {
    GetSprite(); // resolves a renamed sprite even while the image is not drawn
    _drawn = Current();
}

bool Image::ContentChanged() const {
    // A new name is a change even before it is looked up.
    return spriteName != _resolvedName || !(Current() == _drawn);
}

void Image::Declare(TypeBuilder<Image>& type) {
    DeclareGraphicFields(type);
    type.Field("sprite", &Image::spriteName)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

} // namespace engine::ui
