/*
 * Drives the editor panel of the shipped game from its opening, past the code page, to the home
 * page and out again. OpenWithCode carries out the opening steps for both tests and returns null
 * if the code page did not come up, so a non-null panel also shows that the code was asked for.
 * The tests then leave by the close button or by loading a level, and check the pages, the time
 * scale and the level that results.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "game/editor/EditorGameSettings.h"
#include "game/editor/EditorHome.h"
#include "game/editor/EditorLogin.h"
#include "game/levels/LevelManager.h"
#include "game/settings/GameSettings.h"
#include "game/ui/EditorPanel.h"
#include "game/ui/MenuManager.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::UI::EditorPanel;
using Game::Scripts::UI::Editors::EditorLogin;
using PlimsettGame::Managers::MenuManager;

// The shipped editor panel, opened and driven as the HUD's hold corner and its keys do.
class EditorPanelFlowTest : public gametest::ShippedGameTest {
protected:
    // Opens the panel as the hold corner does and types the settings' code.
    EditorPanel* OpenWithCode() {
        MenuManager* menus = MenuManager::Instance();
        menus->GamePanelEditorButtonTapped(menus->GamePanel());
        // The panel gets a frame to open before its login page is looked at.
        Frames(1);
        EditorPanel* panel = menus->EditorPanel();
        EditorLogin* login =
            panel != nullptr && panel->loginPage ? panel->loginPage->GetComponent<EditorLogin>() : nullptr;
        // The page has to be showing, not merely present; if an earlier way out had left the home
        // page up, the opening would fail here.
        if (login == nullptr || !panel->loginPage->ActiveInHierarchy()) {
            return nullptr;
        }
        // The code comes from the current settings and goes in one character per key press, so a
        // changed code needs no change here.
        for (const char key : Game::Settings::GameSettings::Current()->EditorPassword()) {
            login->OnPressedKey(std::string(1, key));
        }
        login->OnOkayButton();
        Frames(1);
        return panel;
    }
    static bool HomeShown(const EditorPanel& panel) {
        return panel.homePage && panel.homePage->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(EditorPanelFlowTest, TheCodeOpensTheHomePageAndEveryWayOutAsksForItAgain) {
    ASSERT_TRUE(gametest::StartShippedGame());
    Frames(2);
    EditorPanel* panel = OpenWithCode();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(HomeShown(*panel));
    EXPECT_FALSE(panel->loginPage->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    panel->CloseButtonTapped();
    Frames(1);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
    // ActiveSelf reads the page's own flag, which tells a real switch back to the code page from a
    // page that is inactive just because its parent is.
    EXPECT_TRUE(panel->loginPage->ActiveSelf());
    EXPECT_FALSE(panel->homePage->GetGameObject().ActiveSelf());

    // A level loaded from the list takes the editor away as well; the next opening asks again.
    ASSERT_NE(OpenWithCode(), nullptr);
    panel->LoadLevelButtonTapped();
    Frames(3);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
    // Opened without typing the code this time, so the login page must be what shows.
    MenuManager::Instance()->GamePanelEditorButtonTapped(MenuManager::Instance()->GamePanel());
    Frames(1);
    EXPECT_TRUE(panel->loginPage->ActiveInHierarchy());
    EXPECT_FALSE(HomeShown(*panel));
}

TEST_F(EditorPanelFlowTest, TheLoadButtonLoadsTheTemplateTheListShowsAndKeepsTheStoredLevel) {
    ASSERT_TRUE(gametest::StartShippedGame());
    Frames(2);
    EditorPanel* panel = OpenWithCode();
    ASSERT_NE(panel, nullptr);
    engine::ui::Dropdown* list = panel->gameSettings->levelsDropdown.Get();
    ASSERT_NE(list, nullptr);
    const auto& options = list->Options();
    // The dropdown's value is an index into its options: were Level3 the third entry, pick would
    // become 2. It stays -1 when the name is missing, which the assertion below catches.
    int pick = -1;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "Level3") {
            pick = static_cast<int>(i);
        }
    }
    ASSERT_GE(pick, 0) << "the list shows the catalogue's template names";
    list->SetValue(pick);
    panel->LoadLevelButtonTapped();
    Frames(3);
    const engine::Template* shown = LevelManager::Instance()->CurrentTemplate();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "Level3");
    // The default of 0 lets a key that was never written pass as well; what must not appear is the
    // index of the level picked in the editor.
    EXPECT_EQ(doubles->settings.GetInt(LevelManager::CurrentLevelIndexKey, 0), 0);
}

} // namespace
