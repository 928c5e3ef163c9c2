/*
 * Checks how browser key events are translated, through three separate static functions. FromCode
 * maps a physical key name to a KeyCode, TypedText decides which text a key press enters, and
 * TakeFromBrowser decides whether the game keeps the event. None of the checks depends on another.
 */
#include "engine/app/web/BrowserKeys.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BrowserKeysTest, KeysAreKnownByTheirPlaceOnTheKeyboard) {
    // Both Enter keys map to Return. A digit name needs exactly one digit after "Digit", and names
    // without a mapping, the empty one included, give None.
    const std::pair<std::string_view, KeyCode> cases[] = {
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"KeyA", KeyCode::A},
        {"KeyW", KeyCode::W},
        {"F11", KeyCode::F11},
        {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},
        {"Digit10", KeyCode::None},
        {"DigitX", KeyCode::None},
        {"KeyQ", KeyCode::None},
        {"", KeyCode::None},
    };
    for (const auto& [code, key] : cases) {
        EXPECT_EQ(BrowserKeys::FromCode(code), key) << code;
    }
}

TEST(BrowserKeysTest, OnlySingleCharactersTypeText) {
    EXPECT_EQ(BrowserKeys::TypedText("a", false, false, false), "a");
    // One character may be several bytes: this one takes two in UTF-8 and the next takes three, so
    // the byte count cannot decide.
    EXPECT_EQ(BrowserKeys::TypedText("\xc3\xa9", false, false, false), "\xc3\xa9");
    EXPECT_EQ(BrowserKeys::TypedText("\xe2\x82\xac", false, false, false), "\xe2\x82\xac");
    EXPECT_EQ(BrowserKeys::TypedText("Enter", false, false, false), "");
    EXPECT_EQ(BrowserKeys::TypedText("Shift", false, false, false), "");
    EXPECT_EQ(BrowserKeys::TypedText("a", true, false, false), "") << "Ctrl+A is a shortcut";
    EXPECT_EQ(BrowserKeys::TypedText("a", false, false, true), "");
    // Delete is a single byte but a control character, so it types nothing.
    EXPECT_EQ(BrowserKeys::TypedText("\x7f", false, false, false), "");
}

TEST(BrowserKeysTest, BrowserKeysAndShortcutsStayTheBrowsers) {
    EXPECT_TRUE(BrowserKeys::TakeFromBrowser(KeyCode::Space, false, false, false));
    EXPECT_TRUE(BrowserKeys::TakeFromBrowser(KeyCode::UpArrow, false, false, false));
    EXPECT_FALSE(BrowserKeys::TakeFromBrowser(KeyCode::F11, false, false, false));
    EXPECT_FALSE(BrowserKeys::TakeFromBrowser(KeyCode::F12, false, false, false));
    EXPECT_FALSE(BrowserKeys::TakeFromBrowser(KeyCode::None, false, false, false));
    EXPECT_FALSE(BrowserKeys::TakeFromBrowser(KeyCode::R, true, false, false)) << "Ctrl+R reloads";
}

} // namespace
} // namespace engine
