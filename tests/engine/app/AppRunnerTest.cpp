/*
 * Runs AppRunner headless and checks what a run leaves behind: the exit status, the JSON summary
 * in one stream and the messages in the other. Each run takes the options and a startup callback,
 * which builds the scene and returns whether the game may start. The fixture supplies fresh
 * options with a data directory of their own, and tests that need two runs pass the same options
 * again.
 */
#include "engine/app/AppRunner.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenText.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Trail.h"
#include "tests/engine/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using engine::AppRunner;

// Quits during the frame counted as 7. That frame still belongs to the run, so the summary reports
// 7 frames and not 6.
class Quitter : public engine::Component {
public:
    void Update() override {
        if (engine::Time::FrameCount() == 7) {
            engine::Application::Quit();
        }
    }
};

// Every kind of render component, for runs that have no renderer at all.
bool BuildEverything(const engine::AppOptions&) {
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    engine::GameObject::Create("Box")->AddComponent<engine::MeshRenderer>(
        engine::Primitives::Get(engine::PrimitiveType::Cube));
    engine::GameObject::Create("Label")->AddComponent<engine::TextMesh>("12");
    engine::GameObject::Create("Title")->AddComponent<engine::ScreenText>("Level 1");
    engine::ParticleSettings settings;
    // Playing from the start and looping keeps particles going through the run, where a single
    // burst could be over early.
    settings.playOnStart = true;
    settings.looping = true;
    engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleBurst>(settings);
    engine::GameObject::Create("Shot")->AddComponent<engine::Trail>();
    return true;
}

class AppRunnerTest : public apptest::AppFixture {};

TEST_F(AppRunnerTest, HeadlessRunsTheFramesAskedAndPrintsTheSummary) {
    options.headless = true;
    options.frames = 120;
    std::ostringstream out;
    std::ostringstream messages;
    int startups = 0;
    const int status = AppRunner::Run(
        options,
        [&](const engine::AppOptions& given) {
            ++startups;
            EXPECT_EQ(given.frames, 120u);
            return BuildEverything(given);
        },
        out, messages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(startups, 1);
    const std::string line = out.str();
    // 120 frames of 1/60 s make 2.000 s of game time. The wall-clock figure that follows differs
    // from run to run, so the line is checked in pieces around it.
    EXPECT_NE(line.find(R"({"host":"headless","frames":120,"seconds":2.000,)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("errors":0,)"), std::string::npos) << line;
    // Exactly one newline, found at the very end, means the stream holds one complete line that a
    // script can read as it is.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one line";
    EXPECT_EQ(line.back(), '\n');
}

TEST_F(AppRunnerTest, HeadlessDefaultsToFiveSecondsOrStopsWhenTheGameQuits) {
    options.headless = true;
    std::ostringstream out;
    std::ostringstream messages;
    // With neither frames nor seconds given, the run lasts 5 s, which is 300 frames at 60 a
    // second. A null startup is accepted and runs an empty scene.
    EXPECT_EQ(AppRunner::Run(options, nullptr, out, messages), 0);
    EXPECT_NE(out.str().find(R"("frames":300,"seconds":5.000)"), std::string::npos) << out.str();

    // Quitter compares the frame count with exactly 7, so the second run needs a count that has
    // not already passed it.
    engine::Runtime::Reset();
    std::ostringstream quitOut;
    // Ten seconds would allow 600 frames, so a summary of 7 has to come from the quit and not from
    // the time limit.
    options.seconds = 10.0f;
    AppRunner::Run(
        options,
        [](const engine::AppOptions&) {
            engine::GameObject::Create("Quitter")->AddComponent<Quitter>();
            return true;
        },
        quitOut, messages);
    EXPECT_NE(quitOut.str().find(R"("frames":7,)"), std::string::npos) << quitOut.str();
}

TEST_F(AppRunnerTest, AGameThatRefusesToStartEndsWithAnError) {
    options.headless = true;
    std::ostringstream out;
    std::ostringstream messages;
    EXPECT_EQ(AppRunner::Run(
                  options, [](const engine::AppOptions&) { return false; }, out, messages),
              1);
    EXPECT_NE(messages.str().find("the game did not start"), std::string::npos);
    EXPECT_TRUE(out.str().empty()) << "nothing ran";
}

TEST_F(AppRunnerTest, TheSeedMakesRunsReplay) {
    options.headless = true;
    options.frames = 1;
    options.seed = 77;
    std::ostringstream out;
    std::ostringstream messages;
    // The two start out different, so the comparison at the end cannot pass if startup is never
    // called.
    float first = 0.0f;
    float second = 1.0f;
    // The comma expression stores the random value and then returns true to let the run start.
    // Drawing it inside startup shows that the seed is already in force while the game builds its
    // scene, not just from the first frame on.
    AppRunner::Run(
        options, [&](const engine::AppOptions&) { return (first = engine::Random::Value(), true); }, out,
        messages);
    AppRunner::Run(
        options, [&](const engine::AppOptions&) { return (second = engine::Random::Value(), true); }, out,
        messages);
    EXPECT_EQ(first, second);
}

} // namespace
