/*
 * Edits a UTF-8 string by whole characters and mirrors it into a label and a placeholder. While
 * focused, OnUpdateSelected feeds the keyboard to Type and Backspace; typed text passes through
 * Filter, while text set by code passes only through Limit. Changes then meet in Changed, which
 * redraws before it tells the listeners. A click starts the focus, and a key, a deselect or a
 * disable ends it through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <cmath>

namespace engine::ui {

namespace {

constexpr float CaretBlinkSeconds = 0.5f;

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        TextLayout::NextCodepoint(text, at);
        ++count;
    }
    return count;
}

bool HasDecimalPoint(std::string_view text) {
    return text.find('.') != std::string_view::npos;
}

} // namespace

void InputField::SetText(std::string_view text) {
    const std::string filtered = Limit(text);
    if (filtered == _text) {
        return;
    }
    _text = filtered;
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text = Limit(text);
    Changed(false);
}

// Starts from the existing text, so the limit, the leading minus and the single point are judged
// against the whole result: with "1.5" present, a typed "," becomes a second point and is dropped.
// Refused characters are skipped and do not count towards the limit.
std::string InputField::Filter(std::string_view text, std::string_view existing) const {
    std::string out(existing);
    size_t count = CharacterCount(existing);
    for (size_t at = 0; at < text.size();) {
        const size_t begin = at;
        uint32_t codepoint = TextLayout::NextCodepoint(text, at);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) {
            break;
        }
        bool keep = false;
        switch (contentType) {
        case InputContentType::Standard:
            keep = codepoint >= 0x20 && codepoint != 0x7F && codepoint != 0xFFFD;
            break;
        case InputContentType::IntegerNumber:
            keep = (codepoint >= '0' && codepoint <= '9') || (codepoint == '-' && out.empty());
            break;
        case InputContentType::DecimalNumber:
            if (codepoint == ',') {
                codepoint = '.';
            }
            keep = (codepoint >= '0' && codepoint <= '9') || (codepoint == '-' && out.empty()) ||
                   (codepoint == '.' && !HasDecimalPoint(out));
            break;
        }
        if (!keep) {
            continue;
        }
        // Only a converted comma is written out anew; other characters keep their original bytes.
        if (codepoint == '.' && text[begin] == ',') {
            out += '.';
        } else {
            out.append(text.substr(begin, at - begin));
        }
        ++count;
    }
    return out;
}

std::string InputField::Limit(std::string_view text) const {
    if (characterLimit <= 0) {
        return std::string(text);
    }
    size_t at = 0;
    // Steps by characters but cuts by bytes: with a limit of 3, "héllo" stops at byte 4 and gives
    // "hél", never half a character.
    for (int count = 0; count < characterLimit && at < text.size(); ++count) {
        TextLayout::NextCodepoint(text, at);
    }
    return std::string(text.substr(0, at));
}

void InputField::Changed(bool notify) {
    RefreshDisplay();
    if (notify) {
        onValueChanged.Invoke(_text);
        ValueChanged.Invoke(_text);
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || _focused) {
        return;
    }
    // Set before the selection changes, so a nested call returns at the check above.
    _focused = true;
    // Return and Escape leave the object selected, so a later click may find it selected already.
    if (EventSystem::CurrentSelected() != &GetGameObject()) {
        EventSystem::Get().SetSelectedGameObject(&GetGameObject());
    }
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the lists run, so a deselect or disable that follows finds no focus and the
    // end lists run once per edit.
    _focused = false;
    RefreshDisplay();
    onEndEdit.Invoke(_text);
    EditEnded.Invoke(_text);
}

void InputField::Type(std::string_view utf8) {
    const std::string typed = Filter(utf8, _text);
    if (typed != _text) {
        _text = typed;
        Changed(true);
    }
}

void InputField::Backspace() {
    // Without this, size() - 1 would wrap round on an empty string.
    if (_text.empty()) {
        return;
    }
    // Back over continuation bytes to the start of the last character.
    size_t cut = _text.size() - 1;
    // For "aé" the cut starts at 2 on byte A9, which masks to 80, and moves to C3 at 1; erasing
    // from there leaves "a".
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    _text.erase(cut);
    Changed(true);
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    ActivateInputField();
}

void InputField::OnUpdateSelected() {
    if (!_focused) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    if (!Input::InputString().empty()) {
        Type(Input::InputString());
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    const bool caret = std::fmod(Time::UnscaledTime(), 2.0 * CaretBlinkSeconds) < CaretBlinkSeconds;
    // The label is touched only when the blink phase flips, not on every frame.
    if (caret != _caretShown) {
        RefreshDisplay();
    }
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    RefreshDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::RefreshDisplay() {
    // The phase comes from the clock: a cycle lasts 1 s, so at 12.3 s the caret shows and at 12.7
    // s it does not.
    _caretShown = _focused && std::fmod(Time::UnscaledTime(), 2.0 * CaretBlinkSeconds) < CaretBlinkSeconds;
    if (Label* label = textComponent.Get()) {
        // The caret goes into a copy, so it never enters _text or what listeners receive.
        _shown = _text;
        if (_caretShown) {
            _shown += '|';
        }
        label->SetText(_shown);
    }
    if (Graphic* hint = placeholder.Get()) {
        // Focus alone hides the hint, even while the text is still empty.
        hint->SetEnabled(_text.empty() && !_focused);
    }
}

void InputField::Declare(TypeBuilder<InputField>& type) {
    DeclareSelectableFields(type);
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("text", &InputField::_text)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

} // namespace engine::ui
