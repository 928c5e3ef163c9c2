#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
template <typename T>
class TypeBuilder;
} // namespace engine

namespace engine::ui {

class Sprite;

// A picture or a plain coloured rectangle filling its element, tinted by its colour. A filled
// image shows only part of itself (fill method, origin and amount): the game's bars and rings.
class Image final : public Graphic {
public:
    // The sprite's name in the sprite library; empty for a plain rectangle.
    std::string spriteName;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shrinks the drawn picture to the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    // Rounds the corners (reference pixels; half the shorter side makes a pill or a circle).
    // Horizontal and vertical fills keep the rounding on the part they show; radial fills do not.
    float cornerRadius = 0.0f;

    const std::shared_ptr<const Sprite>& GetSprite() const;
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Looks the sprite up in the library (nullptr when there is none of that name).
    void SetSprite(const std::string& name);

    float FillAmount() const;
    // Kept within [0, 1]; a value that is not a number reads as 0.
    void SetFillAmount(float amount);
    ImageFill Fill() const;
    // The rectangle a horizontal or vertical fill leaves visible (the whole one otherwise).
    static Rect FilledPart(const Rect& rect, const ImageFill& fill);

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Image>& type);
    void Draw(UiDrawList& list, const Rect& rect, float alpha) const override;

protected:
    void RememberContent() override;
    bool ContentChanged() const override;

private:
    // The fields the picture is drawn from, as last drawn.
    struct Drawn {
        const Sprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = true;
        bool preserveAspect = false;
        float cornerRadius = 0.0f;
        float fillAmount = 1.0f;
        bool operator==(const Drawn&) const = default;
    };
    Drawn Current() const;

    bool DrawRounded(UiDrawList& list, const Rect& rect, const Rect& uv, const Texture* texture,
                     float alpha) const;

    float _fillAmount = 1.0f;
    mutable std::shared_ptr<const Sprite> _sprite;
    mutable std::string _resolvedName;
    Drawn _drawn;
};

} // namespace engine::ui
