/*
 * Checks where the game's picture sits in a window, how window positions map to game pixels, and
 * how a run's summary is printed. Letterbox::Fit keeps any shape between 9:19.5 and 3:4 whole, and
 * otherwise centres the nearest allowed shape between bars. WindowGeometry uses such an area to
 * convert points.
 */
#include "engine/app/Letterbox.h"
#include "engine/app/RunSummary.h"
#include "engine/app/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::PixelRect;

struct FitCase {
    int width;
    int height;
    PixelRect area;
};

class LetterboxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxTest, TakesThePhonesShapeWithinTallPhonesToTabletsCentred) {
    EXPECT_EQ(Letterbox::Fit(GetParam().width, GetParam().height), GetParam().area);
}

// At 1920 x 1080 the widest shape is 1080 * 3 / 4 = 810 across, leaving (1920 - 810) / 2 = 555 on
// each side. At 540 x 1400 the tallest is 540 * 19.5 / 9 = 1170, leaving 115 above and below. A
// window without size still gets one pixel, so the area is never empty.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(FitCase{540, 960, {0, 0, 540, 960}},      // 9:16: all of it
                      FitCase{1170, 2532, {0, 0, 1170, 2532}},  // a 9:19.5 phone: all of it
                      FitCase{1536, 2048, {0, 0, 1536, 2048}},  // a 3:4 tablet: all of it
                      FitCase{1920, 1080, {555, 0, 810, 1080}}, // landscape: 3:4, bars left and right
                      FitCase{540, 1400, {0, 115, 540, 1170}},  // taller than 9:19.5: bars top and bottom
                      FitCase{0, 0, {0, 0, 1, 1}}));            // minimised

TEST(LetterboxTest, AFixedShapeStillFitsExactly) {
    // 1080 * 9 / 16 is 607.5, rounded to 608, and half of what is left is 656.
    EXPECT_EQ(Letterbox::Fit(1920, 1080, Letterbox::PortraitAspect), (PixelRect{656, 0, 608, 1080}));
}

TEST(LetterboxTest, WindowPointsLandInGamePixelsFromTheBottomLeft) {
    // A high-DPI window: 800 x 960 units, twice as many drawable pixels, 3:4 with bars left and right.
    const engine::WindowGeometry geometry = engine::WindowGeometry::For(800, 960, 1600, 1920);
    EXPECT_EQ(geometry.area, (PixelRect{80, 0, 1440, 1920}));
    // Two drawable pixels per unit and an 80-pixel bar give x = 400 * 2 - 80 = 720. Window y runs
    // down and game y runs up, so y = 1920 - 480 * 2 = 960.
    EXPECT_EQ(geometry.ToGame({400.0f, 480.0f}), (engine::Vector2{720.0f, 960.0f}));
    EXPECT_EQ(geometry.ToGame({40.0f, 960.0f}), (engine::Vector2{0.0f, 0.0f})) << "bottom-left of the game";
    EXPECT_EQ(geometry.ToGame({760.0f, 0.0f}), (engine::Vector2{1440.0f, 1920.0f})) << "top-right";
    // Points in a bar are not clamped to the edge: 10 * 2 - 80 = -60, which lets a caller tell
    // them from touches on the game.
    EXPECT_LT(geometry.ToGame({10.0f, 10.0f}).x, 0.0f) << "in the bar: outside the game area";
}

TEST(RunSummaryTest, IsOneJsonLine) {
    engine::RunSummary summary;
    summary.host = "headless";
    summary.frames = 300;
    summary.seconds = 5.0;
    summary.wallMilliseconds = 12.34;
    summary.errors = 1;
    summary.warnings = 2;
    EXPECT_EQ(summary.ToJson(),
              R"({"host":"headless","frames":300,"seconds":5.000,"wallMs":12.3,"errors":1,"warnings":2})");
    // The frame rate appears once it has been set; the exact match above shows that it is
    // otherwise left out altogether.
    summary.framesPerSecond = 59.94;
    EXPECT_NE(summary.ToJson().find(R"("fps":59.9})"), std::string::npos);
}

} // namespace
