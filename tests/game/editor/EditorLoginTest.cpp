#include "tests/game/levels/LevelFixture.h"

#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Label.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/GameManager.h"
#include "framework/managers/PersistManager.h"
#include "game/editor/EditorHome.h"
#include "game/editor/EditorLogin.h"
#include "game/settings/GameSettings.h"

namespace leveltest {

using Game::Scripts::UI::Editors::EditorHome;
using Game::Scripts::UI::Editors::EditorLogin;
using PlimsettGame::Managers::GameManager;

// A login page shown and a hidden home page with one view, switched as the editor panel's page
// toggle does, and the access code 2468.
class EditorLoginTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::ResourceStore::Get().AddText(
            "GameSettings", R"({ "type": "GameSettings", "fields": { "editorPassword": "2468" } })");
        GameManager::Instance();
        PlimsettGame::Managers::FeedbackManager::Instance();
        Frames(10); // past the pulse gap after the start

        engine::GameObject* root = engine::GameObject::Create("EditorPanel", nullptr, false);
        loginPage = engine::GameObject::Create("LoginPage", &root->GetTransform());
        login = loginPage->AddComponent<EditorLogin>();
        login->virtualPassword = engine::GameObject::Create("Stars", &loginPage->GetTransform())
                                     ->AddComponent<engine::ui::Label>();
        engine::GameObject* homeObject = engine::GameObject::Create("HomePage", &root->GetTransform(), false);
        home = homeObject->AddComponent<EditorHome>();
        home->views.push_back({"Levels", engine::GameObject::Create("Levels", &homeObject->GetTransform())});
        ASSERT_TRUE(login->onCodeAccepted.AddCall(*loginPage, "SetActive", false));
        ASSERT_TRUE(login->onCodeAccepted.AddCall(*homeObject, "SetActive", true));
        root->SetActive(true);
        Frame();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Type(const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key) {
            login->OnPressedKey(std::string(1, *key));
        }
    }
    std::string Shown() const { return login->virtualPassword->Text(); }
    size_t Pulses() const { return doubles->haptics.Records().size(); }

    engine::GameObject* loginPage = nullptr;
    EditorLogin* login = nullptr;
    EditorHome* home = nullptr;
};

TEST_F(EditorLoginTest, KeysShowStarsAndDeleteTakesTheLastOneBack) {
    EXPECT_TRUE(GameManager::Instance()->IsPaused()); // the login page pauses the game
    login->OnRemoveButton();                          // on an empty entry: nothing, not even a pulse
    EXPECT_EQ(Pulses(), 0u);
    Type("24");
    EXPECT_EQ(Shown(), "**");
    ASSERT_EQ(Pulses(), 1u); // the clock stands still, so only the first pulse gets through
    EXPECT_EQ(doubles->haptics.Records()[0].pattern, engine::HapticPattern::MediumImpact);
    login->OnRemoveButton();
    EXPECT_EQ(Shown(), "*");
    EXPECT_EQ(login->TypedLength(), 1u);
}

TEST_F(EditorLoginTest, AWrongCodeEmptiesTheEntryAndARightOneOpensTheHomePage) {
    Type("2469");
    login->OnOkayButton();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(login->TypedLength(), 0u);
    EXPECT_TRUE(loginPage->ActiveSelf());
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());

    Type("2468");
    login->OnOkayButton();
    EXPECT_FALSE(loginPage->ActiveSelf());
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    EXPECT_TRUE(GameManager::Instance()->IsPaused()); // still paused under the home page
    EXPECT_EQ(Shown(), "");
}

TEST_F(EditorLoginTest, ARemoteCodeReplacesTheAuthoredOneAndNoCodeOpensNothing) {
    Remote().Set(Game::Settings::GameSettings::EditorPasswordRemoteKey, "777");
    Type("2468");
    login->OnOkayButton();
    EXPECT_TRUE(loginPage->ActiveSelf());
    Type("777");
    login->OnOkayButton();
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());

    // With no code set at all the editor stays shut, even to an empty entry.
    home->GetGameObject().SetActive(false);
    loginPage->SetActive(true);
    Remote().Set(Game::Settings::GameSettings::EditorPasswordRemoteKey, "");
    Game::Settings::GameSettings::Current()->editorPassword.clear();
    login->OnOkayButton();
    EXPECT_TRUE(loginPage->ActiveSelf());
}

} // namespace leveltest
