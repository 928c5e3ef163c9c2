#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextLayout.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::ui {

class Button;
class Dropdown;
class Image;
class InputField;
class Label;
class Slider;
class Toggle;

// Builds UI elements in code with a plain look: the log console, drop-down lists, tests, and
// game screens made without authored data. Each element gets a RectTransform; place it after.
class UiFactory {
public:
    static GameObject* CreateCanvas(std::string name, int sortingOrder = 0);
    static GameObject* CreateElement(std::string name, Transform& parent);
    static Image* CreateImage(std::string name, Transform& parent, const Color& color = Color::White());
    static Label* CreateLabel(std::string name, Transform& parent, std::string text, float fontSize = 40.0f,
                              const Color& color = Color::White(),
                              TextAnchor alignment = TextAnchor::MiddleCenter);
    // A coloured button with a centred caption (its child "Text").
    static Button* CreateButton(std::string name, Transform& parent, std::string caption,
                                const Color& background = ButtonColor(), float fontSize = 40.0f);
    // A box with a check mark (child "Checkmark") that shows while it is on.
    static Toggle* CreateToggle(std::string name, Transform& parent, bool on = true);
    // A track with a stretching fill and a handle.
    static Slider* CreateSlider(std::string name, Transform& parent, float min = 0.0f, float max = 1.0f,
                                float value = 0.0f);
    // A box with a text label (child "Text") and a greyed placeholder (child "Placeholder").
    static InputField* CreateInputField(std::string name, Transform& parent, std::string placeholder = {},
                                        float fontSize = 40.0f);
    // A box showing the selected option (child "Label") that opens its list when clicked.
    static Dropdown* CreateDropdown(std::string name, Transform& parent,
                                    const std::vector<std::string>& options, float fontSize = 40.0f);

    static constexpr Color ButtonColor() { return {0.22f, 0.46f, 0.85f, 1.0f}; }
    static constexpr Color FieldColor() { return {0.12f, 0.13f, 0.16f, 0.92f}; }
};

} // namespace engine::ui
