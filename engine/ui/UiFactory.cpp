/*
 * Assembles small object trees for the common widgets out of shared parts. CreateElement makes an
 * object with its RectTransform, CreateImage and CreateLabel add something to draw, and the widget
 * builders combine these, put the interactive component on the root and point it at its children.
 * Children come first and starting values last, since the setters work on references and limits
 * that must already be in place. Sizes given here are starting sizes that the caller can change
 * through the RectTransform.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
constexpr Color TrackColor{0.25f, 0.26f, 0.3f, 1.0f};
constexpr Color FillColor{0.3f, 0.75f, 0.4f, 1.0f};
// Part transparent, so a hint looks dimmer than the opaque white of entered text.
constexpr Color PlaceholderColor{1.0f, 1.0f, 1.0f, 0.45f};

RectTransform& RectOf(GameObject& object) {
    // Every element is made with one; added here rather than dereferenced blindly.
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? *rect : *object.AddComponent<RectTransform>();
}

// A caption that fills its parent, inset by `margin` at the sides.
Label* FillingLabel(std::string name, Transform& parent, std::string text, float fontSize, const Color& color,
                    TextAnchor alignment, float margin) {
    Label* label =
        UiFactory::CreateLabel(std::move(name), parent, std::move(text), fontSize, color, alignment);
    // The caption covers its parent, so it must let presses through to the box behind it.
    label->raycastTarget = false;
    // Only the sides are inset: a margin of 20 makes the label 40 narrower than its parent and
    // leaves its height alone.
    RectOf(label->GetGameObject()).Stretch({margin, 0.0f}, {margin, 0.0f});
    return label;
}
} // namespace

GameObject* UiFactory::CreateCanvas(std::string name, int sortingOrder) {
    // Created without a parent, unlike the elements placed under it.
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* UiFactory::CreateElement(std::string name, Transform& parent) {
    GameObject* object = GameObject::Create(std::move(name), &parent);
    object->AddComponent<RectTransform>();
    return object;
}

Image* UiFactory::CreateImage(std::string name, Transform& parent, const Color& color) {
    Image* image = CreateElement(std::move(name), parent)->AddComponent<Image>();
    image->color = color;
    return image;
}

Label* UiFactory::CreateLabel(std::string name, Transform& parent, std::string text, float fontSize,
                              const Color& color, TextAnchor alignment) {
    Label* label = CreateElement(std::move(name), parent)->AddComponent<Label>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->color = color;
    return label;
}

Button* UiFactory::CreateButton(std::string name, Transform& parent, std::string caption,
                                const Color& background, float fontSize) {
    // The background sits on the root object itself, so one image is both the area that takes the
    // press and the button's target graphic.
    Image* image = CreateImage(std::move(name), parent, background);
    GameObject& object = image->GetGameObject();
    RectOf(object).sizeDelta = {320.0f, 110.0f};
    Button* button = object.AddComponent<Button>();
    button->targetGraphic = image;
    FillingLabel("Text", object.GetTransform(), std::move(caption), fontSize, Color::White(),
                 TextAnchor::MiddleCenter, 8.0f);
    return button;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform& parent, bool on) {
    Image* box = CreateImage(std::move(name), parent, FieldColor());
    GameObject& object = box->GetGameObject();
    RectOf(object).sizeDelta = {80.0f, 80.0f};
    Image* mark = CreateImage("Checkmark", object.GetTransform(), FillColor);
    // Presses on the mark should land on the box, which shares its object with the toggle.
    mark->raycastTarget = false;
    // In the starting box of 80 by 80, 14 off each side leaves a mark of 52 by 52.
    RectOf(mark->GetGameObject()).Stretch({14.0f, 14.0f}, {14.0f, 14.0f});
    Toggle* toggle = object.AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    // The graphic has to be assigned before this call, which shows or hides it. SetIsOn would not
    // do: a toggle starts on, so passing true would return early without refreshing the mark.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Slider* UiFactory::CreateSlider(std::string name, Transform& parent, float min, float max, float value) {
    GameObject* object = CreateElement(std::move(name), parent);
    RectOf(*object).sizeDelta = {600.0f, 60.0f};
    Image* track = CreateImage("Background", object->GetTransform(), TrackColor);
    // At the starting height of 60, 18 off the top and the bottom leaves a bar 24 high.
    RectOf(track->GetGameObject()).Stretch({0.0f, 18.0f}, {0.0f, 18.0f});

    // The fill's own rectangle changes with the value, so it gets a parent that keeps a fixed
    // shape. The insets equal the track's, which makes the fill lie exactly over it.
    GameObject* fillArea = CreateElement("Fill Area", object->GetTransform());
    RectOf(*fillArea).Stretch({0.0f, 18.0f}, {0.0f, 18.0f});
    Image* fill = CreateImage("Fill", fillArea->GetTransform(), FillColor);
    fill->raycastTarget = false;
    RectOf(fill->GetGameObject()).Stretch();

    GameObject* handleArea = CreateElement("Handle Slide Area", object->GetTransform());
    RectOf(*handleArea).Stretch();
    Image* handle = CreateImage("Handle", handleArea->GetTransform(), Color::White());
    RectTransform& handleRect = RectOf(handle->GetGameObject());
    // Both anchors are at the left edge and span the full height, so the size below means a width
    // of 40 and adds nothing to the height.
    handleRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handleRect.sizeDelta = {40.0f, 0.0f};

    // The track takes the press; the slider on the root handles it.
    Slider* slider = object->AddComponent<Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = RectOf(fill->GetGameObject());
    slider->handleRect = handleRect;
    // Limits go before the value, because the value is kept within the limits in force: against
    // the default 0 to 1, a value of 50 would end up as 1. The limits may briefly be reversed, as
    // when the minimum is already 5 and the maximum still 1. A value moved by these setters is
    // announced, but a new slider has no listeners yet.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
    return slider;
}

InputField* UiFactory::CreateInputField(std::string name, Transform& parent, std::string placeholder,
                                        float fontSize) {
    Image* box = CreateImage(std::move(name), parent, FieldColor());
    GameObject& object = box->GetGameObject();
    RectOf(object).sizeDelta = {500.0f, 100.0f};
    Label* hint = FillingLabel("Placeholder", object.GetTransform(), std::move(placeholder), fontSize,
                               PlaceholderColor, TextAnchor::MiddleLeft, 20.0f);
    // Same size, alignment and margin as the hint, so entered text starts where the hint did.
    Label* text = FillingLabel("Text", object.GetTransform(), {}, fontSize, Color::White(),
                               TextAnchor::MiddleLeft, 20.0f);
    InputField* field = object.AddComponent<InputField>();
    field->targetGraphic = box;
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

Dropdown* UiFactory::CreateDropdown(std::string name, Transform& parent,
                                    const std::vector<std::string>& options, float fontSize) {
    Image* box = CreateImage(std::move(name), parent, FieldColor());
    GameObject& object = box->GetGameObject();
    RectOf(object).sizeDelta = {500.0f, 100.0f};
    Label* caption = FillingLabel("Label", object.GetTransform(), {}, fontSize, Color::White(),
                                  TextAnchor::MiddleLeft, 20.0f);
    // Both labels fill the whole box and are kept apart by alignment, caption left and arrow
    // right. At the default font size of 40 the arrow is drawn at 28.
    FillingLabel("Arrow", object.GetTransform(), "\xE2\x96\xBC", fontSize * 0.7f, Color::White(),
                 TextAnchor::MiddleRight, 20.0f);
    Dropdown* dropdown = object.AddComponent<Dropdown>();
    dropdown->targetGraphic = box;
    dropdown->captionText = caption;
    dropdown->itemFontSize = fontSize;
    // Options come last, once the caption label and the item font size are set.
    dropdown->AddOptions(options);
    return dropdown;
}

} // namespace engine::ui
