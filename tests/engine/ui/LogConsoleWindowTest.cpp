/*
 * Drives a LogConsole and the window created for it, and checks which rows the window's list
 * shows. Lines go in through Log, the console is shown or hidden, and a frame is stepped between a
 * change and the next look at the rows. What is on show is read from the runtime's scene rather
 * than from the window object: ShownLines collects the texts and RowLabel gives one row's label.
 */
#include "UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/services/LogConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LogConsoleWindow.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Log;
using engine::LogConsole;
using engine::ui::Label;
using engine::ui::ListView;
using engine::ui::LogConsoleWindow;

class LogConsoleWindowTest : public engine::test::UiTest {
protected:
    // The texts of the rows on show, top to bottom.
    static std::vector<std::string> ShownLines() {
        std::vector<std::string> texts;
        // No ListView in the scene gives an empty result, the same as a list without active rows.
        const ListView* list = engine::Runtime::Get().FindObjectOfType<ListView>();
        if (list == nullptr) {
            return texts;
        }
        const engine::Transform& rows = list->GetTransform();
        for (int i = 0; i < rows.ChildCount(); ++i) {
            const GameObject& row = rows.GetChild(i)->GetGameObject();
            // Inactive children are passed over, so a child's index in the list can differ from
            // its place in the result.
            if (row.ActiveInHierarchy()) {
                texts.push_back(row.GetComponent<Label>()->Text());
            }
        }
        return texts;
    }
    // Unlike ShownLines this has no null check and counts inactive children too: call it while the
    // list exists, with an index below its child count.
    static const Label* RowLabel(int index) {
        const ListView* list = engine::Runtime::Get().FindObjectOfType<ListView>();
        return list->GetTransform().GetChild(index)->GetGameObject().GetComponent<Label>();
    }

    engine::LogCapture quiet;
};

TEST_F(LogConsoleWindowTest, OpensWhenTheConsoleIsShownAndListsItsLines) {
    LogConsole console(50);
    LogConsoleWindow* window = LogConsoleWindow::Create(&console);
    Log::Info("Game.Level", "Level 3 loaded");
    Log::Warning("", "Slow frame");
    Frame();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(ShownLines().empty());

    console.Show();
    Frame();
    ASSERT_TRUE(window->IsOpen());
    // Both lines were logged before the window opened; an empty tag gives no brackets.
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"[Game.Level] Level 3 loaded", "Slow frame"}));
    EXPECT_NE(RowLabel(1)->color, RowLabel(0)->color); // the warning stands out

    // Lines logged while it is open appear at the bottom.
    Log::Error("Game.Save", "Save file is corrupt\nsecond line");
    Frame();
    EXPECT_EQ(ShownLines().back(), "[Game.Save] Save file is corrupt");
}

TEST_F(LogConsoleWindowTest, TheCloseButtonHidesTheConsoleAndClearEmptiesIt) {
    LogConsole console(50);
    LogConsoleWindow* window = LogConsoleWindow::Create(&console);
    Log::Info("", "one");
    console.Show();
    Frame();
    ASSERT_TRUE(window->IsOpen());

    auto button = [](const char* name) {
        std::vector<engine::ui::Button*> buttons;
        engine::Runtime::Get().FindObjectsOfType(buttons);
        for (engine::ui::Button* candidate : buttons) {
            if (candidate->GetGameObject().Name() == name) {
                return candidate;
            }
        }
        // The cast makes both returns a Button*, as a lambda without a stated return type needs.
        return static_cast<engine::ui::Button*>(nullptr);
    };
    const auto corners =
        button("Clear")->GetGameObject().GetComponent<engine::ui::RectTransform>()->WorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the button's centre.
    Click({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    EXPECT_EQ(console.LineCount(), 0u);
    Frame();
    EXPECT_TRUE(ShownLines().empty());

    const auto close =
        button("Close")->GetGameObject().GetComponent<engine::ui::RectTransform>()->WorldCorners();
    Click({(close[0].x + close[2].x) * 0.5f, (close[0].y + close[2].y) * 0.5f});
    EXPECT_FALSE(console.IsShown());
    Frame();
    EXPECT_FALSE(window->IsOpen());
    // Shown again, it opens again.
    console.Show();
    Frame();
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(LogConsoleWindowTest, ALongLogKeepsTheNewestLinesInViewAndFewRows) {
    LogConsole console(300);
    LogConsoleWindow::Create(&console);
    for (int i = 0; i < 300; ++i) {
        Log::Info("", "line " + std::to_string(i));
    }
    console.Show();
    Frame();
    const std::vector<std::string> shown = ShownLines();
    ASSERT_FALSE(shown.empty());
    // 300 lines were logged, yet fewer than 60 rows are active.
    EXPECT_LT(shown.size(), 60u);
    EXPECT_EQ(shown.back(), "line 299");
    // A line too wide for the window is cut with an ellipsis.
    Log::Info("", std::string(400, 'W'));
    Frame();
    const std::string last = ShownLines().back();
    EXPECT_LT(last.size(), 200u);
    // The ellipsis is one character but three UTF-8 bytes, so the last three bytes are compared.
    EXPECT_EQ(last.substr(last.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(LogConsoleWindow::LineText("", "a\nb"), "a");
}

} // namespace
