/*
 * Checks UTF-8 validation, repair and printing against byte sequences that are wrong in different
 * ways, written as escapes so that each bad byte is visible.
 */
#include "engine/storage/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, TellsWellFormedTextFromIllFormed) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"ünïcødé 键 🎮", true},
        {std::string("nul\0inside", 10), true},
        {"\xff", false},
        {"\xc3", false},             // cut short
        {"\xc0\xaf", false},         // overlong slash
        {"\xe0\x80\xaf", false},     // overlong
        {"\xed\xa0\x80", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"\x80 lone continuation", false},
    };
    for (const Case& c : cases) {
        // The text goes through Printable because the raw bytes could garble the failure message.
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << Utf8::Printable(c.text);
    }
}

TEST(Utf8Test, SanitizeReplacesBadBytesAndNulsAndKeepsTheRest) {
    EXPECT_EQ(Utf8::Sanitize("ok 🎮"), "ok 🎮");
    // EF BF BD is U+FFFD, the replacement character. The literal is split because a b directly
    // after \xBD would be read as another hex digit.
    EXPECT_EQ(Utf8::Sanitize(std::string("a\0b", 3)), "a\xEF\xBF\xBD"
                                                      "b");
    // Two bad bytes in a row give two replacements, not one for the run.
    EXPECT_EQ(Utf8::Sanitize("a\xff\xc3"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize("\xed\xa0\x80\xf4\x90\x80\x80")));
}

TEST(Utf8Test, PrintableEscapesControlsAndCutsOnCharacterBoundaries) {
    // The backslash is escaped too, so \x0A in the output can only stand for a newline byte.
    EXPECT_EQ(Utf8::Printable("a\nb\\"), "a\\x0Ab\\x5C");
    // Each é takes two bytes. A limit of 3 still yields two whole characters before the dots, not
    // half of one.
    const std::string cut = Utf8::Printable("ééééé", 3);
    EXPECT_TRUE(Utf8::IsValid(cut));
    EXPECT_EQ(cut, "éé...");
}

} // namespace
} // namespace engine
