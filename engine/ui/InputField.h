#pragma once

#include "engine/data/ResponseList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Graphic;
class Label;

enum class InputContentType : uint8_t {
    Standard,      // any printable text
    IntegerNumber, // digits, with a leading minus
    DecimalNumber, // digits, one decimal point (a comma is taken as one), a leading minus
};

// A text entry box. A click focuses it; while focused it takes the typed characters (filtered by
// its content type, up to its character limit), Backspace removes the last one, and Return,
// Escape or a press elsewhere ends the edit. Every change of the text runs the change list;
// ending an edit runs the end list. Its label shows the text (with a caret while focused), its
// placeholder shows while the text is empty.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public IUpdateSelectedHandler,
                         public ISelectHandler {
public:
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0; // characters; 0 for no limit
    ResponseList<std::string> onValueChanged;
    ResponseList<std::string> onEndEdit;
    UiEvent<const std::string&> ValueChanged;
    UiEvent<const std::string&> EditEnded;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<InputField>& type);
    const std::string& Text() const { return _text; }
    // Text set by code is kept as given (a number in any float format stays whole), cut to the
    // character limit; runs the change list when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit (running the end list) when it is focused.
    void DeactivateInputField();

    // Typing, as from the keyboard: appends what the content type and the limit allow.
    void Type(std::string_view utf8);
    void Backspace();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnUpdateSelected() override;
    void OnSelect() override {}
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Filter(std::string_view text, std::string_view existing) const;
    std::string Limit(std::string_view text) const;
    void Changed(bool notify);
    void RefreshDisplay();

    std::string _text;
    std::string _shown;
    bool _focused = false;
    bool _caretShown = false;
};

} // namespace engine::ui
