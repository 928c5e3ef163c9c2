#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
class GameObject;
class LogConsole;
} // namespace engine

namespace engine::ui {

class Label;
class ListView;

// The in-game log console's window, over all other UI. It opens when the console model is asked
// to show (LogConsole::Show, as the editor's debug view does), lists the kept log lines with
// warnings and errors coloured, newest at the bottom, follows new lines while scrolled to the
// end, and closes with its close button (which hides the model). Its Clear button empties the
// console.
class LogConsoleWindow final : public Component {
public:
    static constexpr int SortingOrder = 1000;

    // A window on its own canvas, kept across scene loads; `console` defaults to the services'.
    static LogConsoleWindow* Create(LogConsole* console = nullptr);

    float fontSize = 30.0f;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<LogConsoleWindow>& type);
    // nullptr: the services' console.
    void SetConsole(LogConsole* console) { _console = console; }
    LogConsole& Console() const;
    bool IsOpen() const;
    // The text a line shows in the window.
    static std::string LineText(const std::string& source, const std::string& message);

    void Start() override;
    void Update() override;

private:
    void Build();
    void Open(bool open);
    void RefreshLines();
    void RefreshTitle();
    std::string Fit(const std::string& text, float width) const;

    LogConsole* _console = nullptr;
    Ref<GameObject> _window;
    Ref<ListView> _list;
    Ref<Label> _title;
    uint64_t _seenTotal = 0;
    size_t _seenCount = 0;
};

} // namespace engine::ui
