/*
 * Ties enumeration values and base-class members to the names that authored data uses for them.
 * Each DeclareEnum overload is picked by its builder's type and sits in its enumeration's
 * namespace, where argument-dependent lookup can find it. The two templates are for a widget's own
 * Declare to call, as Toggle does, and add the base's fields to that widget's builder. Functions
 * are inline or templates, so several source files can include them without duplicate definitions.
 */
#pragma once

// The authored-field declarations shared by the UI types: the names of their enumerations and
// the fields of the graphic and selectable bases. Included by the UI's .cpp files only.

#include "engine/data/TypeBuilder.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

// The renderer's text anchors, as labels author their alignment.
inline void DeclareEnum(EnumBuilder<TextAnchor>& e) {
    // Renaming a quoted name cuts off data written with the old one.
    e.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

} // namespace engine

namespace engine::ui {

inline void DeclareEnum(EnumBuilder<ImageType>& e) {
    // An enumerator without a Value entry has no name for data to use, so a new one must be added
    // here too.
    e.Value("Simple", ImageType::Simple).Value("Filled", ImageType::Filled);
}

inline void DeclareEnum(EnumBuilder<FillMethod>& e) {
    e.Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
}

inline void DeclareEnum(EnumBuilder<InputContentType>& e) {
    e.Value("Standard", InputContentType::Standard)
        .Value("IntegerNumber", InputContentType::IntegerNumber)
        .Value("DecimalNumber", InputContentType::DecimalNumber);
}

inline void DeclareEnum(EnumBuilder<SliderDirection>& e) {
    e.Value("LeftToRight", SliderDirection::LeftToRight)
        .Value("RightToLeft", SliderDirection::RightToLeft)
        .Value("BottomToTop", SliderDirection::BottomToTop)
        .Value("TopToBottom", SliderDirection::TopToBottom);
}

// The member pointers belong to Graphic, so T has to derive from it.
template <typename T>
void DeclareGraphicFields(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The same holds here for Selectable; the fields become part of T's own declaration.
template <typename T>
void DeclareSelectableFields(TypeBuilder<T>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

} // namespace engine::ui
