/*
 * Builds a log window from UI parts and keeps it in step with a LogConsole, which owns the lines
 * and the shown state. Update polls that model: a change of the shown state goes to Open, and
 * changed line counts go to RefreshLines, which updates the list and the title. The buttons act
 * only on the model, so their effect reaches the window through the next poll. Rows are filled on
 * demand through the list's callbacks, with LineText and Fit preparing each line.
 */
#include "engine/ui/LogConsoleWindow.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/services/LogConsole.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace engine::ui {

namespace {

constexpr Color WindowColor{0.05f, 0.06f, 0.08f, 0.94f};
constexpr Color BarColor{0.12f, 0.13f, 0.17f, 1.0f};
constexpr Color CloseColor{0.75f, 0.22f, 0.2f, 1.0f};
constexpr float BarHeight = 110.0f;
constexpr float Margin = 16.0f;

Color LevelColor(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return {0.85f, 0.87f, 0.9f, 1.0f};
    case LogLevel::Warning:
        return {1.0f, 0.82f, 0.3f, 1.0f};
    case LogLevel::Error:
    case LogLevel::Exception:
        return {1.0f, 0.42f, 0.38f, 1.0f};
    }
    return Color::White();
}

// Dereferences without a check, so the object must already have a RectTransform.
RectTransform& RectOf(GameObject& object) {
    return *object.GetComponent<RectTransform>();
}

} // namespace

LogConsoleWindow* LogConsoleWindow::Create(LogConsole* console) {
    GameObject* canvas = UiFactory::CreateCanvas("Log Console", SortingOrder);
    Object::DontDestroyOnLoad(canvas);
    LogConsoleWindow* window = canvas->AddComponent<LogConsoleWindow>();
    // The console is set before Build, which reads its shown state to decide whether the window
    // starts open.
    window->SetConsole(console);
    window->Build();
    return window;
}

LogConsole& LogConsoleWindow::Console() const {
    // Resolved on each call, so a console set later is used from the next poll or button press.
    return _console != nullptr ? *_console : Services::Console();
}

bool LogConsoleWindow::IsOpen() const {
    const GameObject* window = _window.Get();
    // The window object's own active flag is the open state; there is no separate flag to keep in
    // step.
    return window != nullptr && window->ActiveSelf();
}

std::string LogConsoleWindow::LineText(const std::string& source, const std::string& message) {
    // Only the first line of a message fits a row.
    const std::string firstLine = message.substr(0, message.find('\n'));
    return source.empty() ? firstLine : "[" + source + "] " + firstLine;
}

void LogConsoleWindow::Start() {
    // Covers a component added without Create; after Create the window exists and nothing is built
    // twice.
    if (!_window) {
        Build();
    }
}

void LogConsoleWindow::Build() {
    if (_window) {
        return;
    }
    Image* window = UiFactory::CreateImage("Window", GetTransform(), WindowColor);
    RectOf(window->GetGameObject()).Stretch({24.0f, 120.0f}, {24.0f, 120.0f});
    // This is a child of the component's object, so hiding it leaves Update running to open it
    // again.
    _window = window->GetGameObject();
    Transform& windowTransform = window->GetGameObject().GetTransform();

    Image* bar = UiFactory::CreateImage("Bar", windowTransform, BarColor);
    RectTransform& barRect = RectOf(bar->GetGameObject());
    barRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect.pivot = {0.5f, 1.0f};
    barRect.anchoredPosition = {};
    barRect.sizeDelta = {0.0f, BarHeight};
    Transform& barTransform = bar->GetGameObject().GetTransform();

    Label* title =
        UiFactory::CreateLabel("Title", barTransform, "Log", 40.0f, Color::White(), TextAnchor::MiddleLeft);
    title->raycastTarget = false;
    RectOf(title->GetGameObject()).Stretch({28.0f, 0.0f}, {420.0f, 0.0f});
    _title = title;

    // The callbacks hold a Ref rather than a raw this, and check it before use in case the
    // component has gone.
    const Ref<LogConsoleWindow> self(this);
    Button* clear = UiFactory::CreateButton("Clear", barTransform, "Clear", UiFactory::ButtonColor(), 34.0f);
    RectOf(clear->GetGameObject()).Place({1.0f, 0.5f}, {-150.0f, 0.0f}, {200.0f, 84.0f});
    clear->Clicked.Add([self] {
        if (LogConsoleWindow* owner = self.Get()) {
            owner->Console().Clear();
        }
    });
    Button* close = UiFactory::CreateButton("Close", barTransform, "\xC3\x97", CloseColor, 52.0f);
    RectOf(close->GetGameObject()).Place({1.0f, 0.5f}, {-Margin, 0.0f}, {110.0f, 84.0f});
    close->Clicked.Add([self] {
        if (LogConsoleWindow* owner = self.Get()) {
            owner->Console().Hide();
        }
    });

    // The lines: an invisible surface that takes drags, with one label per visible row.
    Image* lines = UiFactory::CreateImage("Lines", windowTransform, Color::Clear());
    // The top inset is 110 + 16 = 126, which keeps the lines below the bar.
    RectOf(lines->GetGameObject()).Stretch({Margin, Margin}, {Margin, BarHeight + Margin});
    ListView* list = lines->GetGameObject().AddComponent<ListView>();
    // The default size of 30 gives rows of 40.5. Both this height and rowFont are copied here, so
    // changing fontSize later does not resize existing rows.
    list->rowHeight = fontSize * 1.35f;
    const float rowFont = fontSize;
    list->SetRows(
        [rowFont](Transform& parent, int) -> GameObject* {
            Label* label =
                UiFactory::CreateLabel("Line", parent, {}, rowFont, Color::White(), TextAnchor::MiddleLeft);
            // The label must not take the pointer, so a press on text still lands on the surface
            // that scrolls.
            label->raycastTarget = false;
            return &label->GetGameObject();
        },
        [self](GameObject& row, int item) {
            const LogConsoleWindow* owner = self.Get();
            Label* label = row.GetComponent<Label>();
            if (owner == nullptr || label == nullptr) {
                return;
            }
            const LogConsole& console = owner->Console();
            // The list's item count is a copy from the last RefreshLines; the console may have
            // been cleared since, and a scroll would then ask for lines that are gone.
            if (static_cast<size_t>(item) >= console.LineCount()) {
                return;
            }
            const LogConsoleLine& line = console.Line(static_cast<size_t>(item));
            const RectTransform* rect = row.GetComponent<RectTransform>();
            label->SetText(
                owner->Fit(LineText(line.source, line.message), rect != nullptr ? rect->Size().x : 0.0f));
            label->color = LevelColor(line.level);
        });
    // Must be stored before Open, which reaches the list through this field.
    _list = list;
    Open(Console().IsShown());
}

void LogConsoleWindow::Update() {
    const LogConsole& console = Console();
    if (console.IsShown() != IsOpen()) {
        Open(console.IsShown());
    }
    // Both counts are compared because one can change while the other stays the same. A closed
    // window skips this and catches up in Open.
    if (IsOpen() && (console.TotalLines() != _seenTotal || console.LineCount() != _seenCount)) {
        RefreshLines();
    }
}

void LogConsoleWindow::Open(bool open) {
    if (GameObject* window = _window.Get()) {
        window->SetActive(open);
    }
    if (open) {
        // Sets the new item count first, as ScrollToEnd works out the last position from it; the
        // window thus opens at the newest line.
        RefreshLines();
        if (ListView* list = _list.Get()) {
            list->ScrollToEnd();
        }
    }
}

void LogConsoleWindow::RefreshLines() {
    const LogConsole& console = Console();
    _seenTotal = console.TotalLines();
    _seenCount = console.LineCount();
    if (ListView* list = _list.Get()) {
        // Must be read before the count changes. With 100 lines, 20 rows and a first line of 80
        // the list is at its end; at 101 lines the end moves to 81 and the same position would no
        // longer count.
        const bool follow = list->AtEnd();
        list->SetItemCount(static_cast<int>(console.LineCount()));
        if (follow) {
            list->ScrollToEnd();
        }
        list->Refresh();
    }
    RefreshTitle();
}

void LogConsoleWindow::RefreshTitle() {
    Label* title = _title.Get();
    if (title == nullptr) {
        return;
    }
    const LogConsole& console = Console();
    const int warnings = console.CountAt(LogLevel::Warning);
    // Exceptions are counted as errors, matching the colour they share in the list.
    const int errors = console.CountAt(LogLevel::Error) + console.CountAt(LogLevel::Exception);
    title->SetText("Log  " + std::to_string(console.LineCount()) + " lines, " + std::to_string(warnings) +
                   " warnings, " + std::to_string(errors) + " errors");
}

std::string LogConsoleWindow::Fit(const std::string& text, float width) const {
    // Nothing is clipped on screen, so a line is cut to the row's width with an ellipsis.
    const Font* font = Font::Default();
    // A row without a usable width, or a missing font, leaves the text uncut.
    if (font == nullptr || width <= 0.0f) {
        return text;
    }
    // Glyph advances are in the font's baked size, so they are scaled to the size shown.
    const float scale = fontSize / font->BakeSize();
    const float ellipsis = font->Glyph(0x2026).advance * scale;
    float used = 0.0f;
    size_t fits = 0;
    for (size_t at = 0; at < text.size();) {
        const uint32_t codepoint = TextLayout::NextCodepoint(text, at);
        used += font->Glyph(codepoint).advance * scale;
        // A text exactly as wide as the row is kept whole. Otherwise, with advances and ellipsis
        // of 10 and a width of 45, "abcdef" overflows at "e"; the rescan keeps "abc", since "abcd"
        // and the ellipsis need 50.
        if (used > width) {
            // Back off until the ellipsis fits too.
            float kept = 0.0f;
            size_t cut = 0;
            // Scans only characters that fitted by themselves and stops on character boundaries,
            // so the cut cannot split a UTF-8 sequence. If not even the first one leaves room, cut
            // stays 0 and the ellipsis stands alone.
            for (size_t scan = 0; scan < fits;) {
                const size_t before = scan;
                kept += font->Glyph(TextLayout::NextCodepoint(text, scan)).advance * scale;
                if (kept + ellipsis > width) {
                    cut = before;
                    break;
                }
                cut = scan;
            }
            return text.substr(0, cut) + "\xE2\x80\xA6";
        }
        fits = at;
    }
    return text;
}

void LogConsoleWindow::Declare(TypeBuilder<LogConsoleWindow>& type) {
    type.Field("fontSize", &LogConsoleWindow::fontSize);
}

} // namespace engine::ui
