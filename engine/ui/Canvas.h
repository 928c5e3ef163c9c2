#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasCache.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// The root of a screen-space UI: it covers the game area, drawn over the 3D scene. Elements are
// laid out in reference pixels of a portrait 1080 x 1920 screen, scaled to the real game area:
// by its width when matchWidthOrHeight is 0, its height at 1, and a blend in between (the
// geometric mean of the two at 0.5). Canvases with a higher sortingOrder draw on top and are
// hit first. A canvas brings its rectangle and the renderer that draws the UI (CanvasRenderer).
class Canvas final : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // Scales by the smaller of the two ratios instead (match is then ignored), so the canvas is
    // never smaller than the reference in either direction: a row laid out across the
    // reference's width stays whole on a taller phone, and on a tablet it is not blown up.
    bool expand = false;
    int sortingOrder = 0;

    // Screen pixels per reference pixel for a screen of this size.
    static float ScaleFactorFor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight,
                                bool expand = false);
    float ScaleFactor() const;
    // The canvas's rectangle in reference pixels: the game area divided by the scale factor.
    Vector2 Size() const;
    // Only a canvas without a canvas above it lays out; one inside another is a plain element.
    bool IsRootCanvas() const;

    // Places this canvas over the game area (its transform: centre of the screen, scaled).
    void ApplyLayout();
    // Lays out every canvas now, for code that reads element positions within the frame.
    static void ForceUpdateCanvases();
    // What the UI system keeps of this canvas between frames (used while it is a root canvas).
    CanvasCache& Cache() { return _cache; }

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Canvas>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasCache _cache;
};

} // namespace engine::ui
